#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class UpgradeUIPanelForEnding : public UIPanel {
public:
};

} // namespace Zalt::Core
