#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class SpecialOfferPanel : public UIPanel {
public:
};

} // namespace Zalt::Core
