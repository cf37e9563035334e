/*
 * Connects the menu's switches to the save store and to the services they control. Initialisation
 * reads the saved value and a tap inverts it; both then go through Apply, which updates the
 * picture and the service together. The restart item keeps no saved value and acts on the game
 * manager.
 */
#include "ui/items/SettingToggleUIItems.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/ServiceManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "ui/framework/UIManager.h"
#include "ui/items/SettingsMenuUIItem.h"
#include "ui/panels/CoreInGamePanel.h"
#include "engine/ui/Image.h"

#include <utility>

namespace Zalt::Core {

// The key is kept as a string_view, so the characters behind it must outlive the item. The sprite
// names are defaults that the public fields can replace.
SettingToggleUIItem::SettingToggleUIItem(std::string_view key, std::string enableSprite, std::string disableSprite)
    : _enableSprite(std::move(enableSprite)), _disableSprite(std::move(disableSprite)), _key(key) {}

// Derived items must fetch their service before calling this, because Apply passes the saved value
// to it and skips a null service.
void SettingToggleUIItem::InitializeToggle() {
    _dataManager = ServiceManager::Instance->GetCoreManager<DataManager>();
    Apply(_dataManager->GetValue<bool>(_key));
}

// InitializeToggle must have run, since it sets the store used here. A saved true becomes false,
// is stored, and then shows the disable sprite and switches the service off.
void SettingToggleUIItem::Toggle() {
    const bool enabled = !_dataManager->GetValue<bool>(_key);
    _dataManager->SetValue<bool>(_key, enabled);
    Apply(enabled);
}

void SettingToggleUIItem::ShowSprite(bool isEnable) {
    if (_image) _image->sprite = isEnable ? _enableSprite : _disableSprite;
}

HapticSettingUIItem::HapticSettingUIItem()
    : SettingToggleUIItem(DataManager::HapticKey, "vibration-on", "vibration-off") {}

void HapticSettingUIItem::InitializeUIItems() {
    _hapticManager = ServiceManager::Instance->GetCoreManager<HapticManager>();
    InitializeToggle();
}

void HapticSettingUIItem::HapticOnClick() { Toggle(); }

void HapticSettingUIItem::SetHapticSetting(bool isEnable) {
    ShowSprite(isEnable);
    if (_hapticManager) _hapticManager->_active = isEnable;
}

SoundSettingUIItem::SoundSettingUIItem() : SettingToggleUIItem(DataManager::SoundKey, "sound-on", "sound-off") {}

void SoundSettingUIItem::InitializeUIItems() {
    _soundManager = ServiceManager::Instance->GetCoreManager<SoundManager>();
    InitializeToggle();
}

void SoundSettingUIItem::SoundOnClick() { Toggle(); }

void SoundSettingUIItem::SetSoundSetting(bool isEnable) {
    ShowSprite(isEnable);
    if (!_soundManager) return;
    _soundManager->_isActive = isEnable;
    // Clearing the flag comes first, then sounds are stopped. This also happens at initialisation
    // when the saved value is false.
    if (!isEnable) _soundManager->StopAllSounds();
}

void RestartLevelSettingUIItem::InitializeUIItems() {
    _gameManager = ServiceManager::Instance->GetCoreManager<GameManager>();
}

void RestartLevelSettingUIItem::RestartOnClick() {
    if (!_gameManager) return;
    auto* uiManager = ServiceManager::Instance->GetCoreManager<UIManager>();
    // SettingButtonOnClick flips the fold state, so it is called only on an unfolded menu; on a
    // folded one it would open the elements.
    if (auto* menu = uiManager->FindItem<CoreInGamePanel, SettingsMenuUIItem>(); menu && menu->IsUnfolded())
        menu->SettingButtonOnClick();
    _gameManager->CreateNewLevel(true);
}

} // namespace Zalt::Core
