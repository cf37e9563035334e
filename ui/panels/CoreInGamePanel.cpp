/*
 * Opens or closes the money widgets as a group, at start by the ShowMoney setting.
 */
#include "ui/panels/CoreInGamePanel.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"

namespace Zalt::Core {

void CoreInGamePanel::InitializePanels() {
    UIPanel::InitializePanels();
    // Comes after the base has initialised the items, so this choice overrides the state an item
    // gave itself there.
    if (Services(*this).Game.GetSettings().UISettings.ShowMoney)
        OpenMoneyElements();
    else
        CloseMoneyElements();
}

void CoreInGamePanel::OpenMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->OpenItem();
}

void CoreInGamePanel::CloseMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->CloseItem();
}

} // namespace Zalt::Core
