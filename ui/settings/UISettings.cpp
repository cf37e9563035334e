/*
 * Pushes changed display settings onto the objects already in the scene. Each callback looks up
 * its target by type at the time of the call and skips it when none is found, so nothing is cached
 * here. The flags are read from this object, so they must be changed before the callback is
 * called.
 */
#include "ui/settings/UISettings.h"

#include "progression/win/WinPanel.h"
#include "ui/items/LevelIndicatorTextUIItem.h"
#include "ui/items/SettingsMenuUIItem.h"
#include "ui/panels/CoreInGamePanel.h"
#include "engine/scene/Scene.h"

namespace Zalt::Core {

void UISettings::MoneyChangeCallback(Engine::Scene& scene) const {
    if (auto* panel = scene.FindObjectOfType<CoreInGamePanel>(true))
        ShowMoney ? panel->OpenMoneyElements() : panel->CloseMoneyElements();
    if (auto* win = scene.FindObjectOfType<WinPanel>(true))
        ShowMoney ? win->OpenMoneyElements() : win->CloseMoneyElements();
}

void UISettings::LevelIndicatorChangeCallback(Engine::Scene& scene) const {
    if (auto* indicator = scene.FindObjectOfType<LevelIndicatorTextUIItem>(true))
        ShowLevelIndicator ? indicator->OpenItem() : indicator->CloseItem();
}

void UISettings::ShowSettingElementListCallback(Engine::Scene& scene) const {
    if (auto* menu = scene.FindObjectOfType<SettingsMenuUIItem>(true)) {
        // Opening never deactivates anything, so an element just switched off would stay visible
        // without this. Closing first also lets the rest be placed again from slot 0.
        menu->CloseSettingElements();
        menu->OpenSettingElements(*this);
    }
}

void UISettings::ShowSettingsIndicatorCallback(Engine::Scene& scene) const {
    auto* menu = scene.FindObjectOfType<SettingsMenuUIItem>(true);
    if (!menu) return;
    if (ShowSettingsIndicator) {
        menu->OpenItem();
        menu->OpenSettingElements(*this);
    } else {
        menu->CloseItem();
        // CloseItem changes only the menu's fade group; the elements are separate objects and have
        // to be deactivated themselves.
        menu->CloseSettingElements();
    }
}

void UISettings::WinLevelWithMoneyCallback(Engine::Scene& scene) const {
    if (auto* win = scene.FindObjectOfType<WinPanel>(true)) win->SetMoneyVariant(WinLevelWithMoney);
}

} // namespace Zalt::Core
