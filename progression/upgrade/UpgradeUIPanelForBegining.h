#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class UpgradeUIPanelForBegining : public UIPanel {
public:
    void OpenBeginingPanel() { OpenPanel(); }
};

} // namespace Zalt::Core
