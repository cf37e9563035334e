#pragma once
#include "ui/framework/UIPanel.h"

#include <vector>

namespace Zalt::Core {

// The in-level overlay: level indicator, settings menu and money widgets.
class CoreInGamePanel : public UIPanel {
public:
    void InitializePanels() override;
    void OpenMoneyElements();
    void CloseMoneyElements();

    std::vector<UIItem*> _moneyElements; // editor data
};

} // namespace Zalt::Core
