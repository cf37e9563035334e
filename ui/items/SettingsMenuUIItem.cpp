/*
 * Unfolds and folds the settings elements under one button and holds the world's menu pause while
 * they are out. The state is kept in _enable: a tap flips it, then the elements and the pause
 * follow. InitializeUIItems supplies the settings that decide which elements appear.
 */
#include "ui/items/SettingsMenuUIItem.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Zalt::Core {

void SettingsMenuUIItem::InitializeUIItems() {
    _uiSettings = &Services(*this).Game.GetSettings().UISettings;
    if (_uiSettings->ShowSettingsIndicator)
        OpenItem();
    else
        CloseItem();
    // The elements start folded, to match the initial false of _enable.
    CloseSettingElements();
}

void SettingsMenuUIItem::SettingButtonOnClick() {
    const bool wasUnfolded = _enable;
    _enable = !_enable;
    if (wasUnfolded)
        CloseSettingElements();
    else if (_uiSettings)
        OpenSettingElements(*_uiSettings);
    // The run stands still while the menu is unfolded over it.
    GetWorld().Pauses().Set(Engine::PauseReason::Menu, _enable);
}

void SettingsMenuUIItem::OnDestroy() {
    // The pause is set on the world, not on this item, so destroying an unfolded menu has to
    // release it.
    if (_enable) GetWorld().Pauses().Set(Engine::PauseReason::Menu, false);
}

void SettingsMenuUIItem::OpenSettingElements(const UISettings& uiSettings) {
    size_t counter = 0;
    for (const UISettingElementHolder& holder : _settingElements) {
        const UISettingHelper* helper = nullptr;
        for (const UISettingHelper& candidate : uiSettings.ShowSettingElementList)
            if (candidate.SettingType == holder.SettingType) {
                helper = &candidate;
                break;
            }
        if (!helper) {
            Engine::Log::Error("UISettings.ShowSettingElementList has no entry for setting element {}",
                               static_cast<int>(holder.SettingType));
            continue;
        }
        if (!helper->ShowSettingElement || !holder.Item) continue;
        if (counter >= _settingUIItemsPositions.size()) {
            Engine::Log::Error("the settings menu has more visible elements than position slots");
            break;
        }
        holder.Item->GetTransform().SetPosition(_settingUIItemsPositions[counter]->Position());
        holder.Item->SetActive(true);
        // Only a placed element uses up a slot, so hidden ones leave no gap: with holders haptic,
        // sound and restart and haptic hidden, sound takes slot 0 and restart slot 1.
        ++counter;
    }
}

void SettingsMenuUIItem::CloseSettingElements() {
    for (const UISettingElementHolder& holder : _settingElements)
        if (holder.Item) holder.Item->SetActive(false);
}

} // namespace Zalt::Core
