#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class ShopPanel : public UIPanel {
public:
};

} // namespace Zalt::Core
