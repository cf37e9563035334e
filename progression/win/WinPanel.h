#pragma once
#include "ui/framework/UIPanel.h"

#include <string>
#include <vector>

namespace Zalt::Core {

// The panel at the end of a won run (its full behaviour comes with the win flow).
class WinPanel : public UIPanel {
public:
    void SetMoney(int money) { _money = money; }
    int GetMoney() const { return _money; }
    // The base opening only, once the chest scene or the ending upgrade view has been left.
    void ShowWinPanel();
    // The progress picture: the silhouette in opaque black, the fill as it is.
    void SetFillImage(const std::string& sprite);
    void OpenMoneyElements();
    void CloseMoneyElements();
    // The money variant (true) or the money-less variant (false).
    void SetMoneyVariant(bool withMoney) { _withMoney = withMoney; }

    std::vector<UIItem*> _moneyElements; // editor data

private:
    int _money = 0;
    bool _withMoney = true;
};

} // namespace Zalt::Core
