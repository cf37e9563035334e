#include "progression/win/WinPanel.h"

namespace Zalt::Core {

void WinPanel::OpenMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->OpenItem();
}

void WinPanel::CloseMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->CloseItem();
}

} // namespace Zalt::Core
