#include "progression/win/WinPanel.h"

namespace Zalt::Core {

void WinPanel::ShowWinPanel() { UIPanel::OpenPanel(); }

void WinPanel::SetFillImage(const std::string& /*sprite*/) {}

void WinPanel::OpenMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->OpenItem();
}

void WinPanel::CloseMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->CloseItem();
}

} // namespace Zalt::Core
