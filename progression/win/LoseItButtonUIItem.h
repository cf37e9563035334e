#pragma once
#include "ui/framework/UIItem.h"

namespace Zalt::Core {

// The win panel's plain collect button, which the claim service shows a few seconds late.
class LoseItButtonUIItem : public UIItem {
public:
    void InitializeUIItems() override { CloseItem(); }
};

} // namespace Zalt::Core
