/*
 * Ties the haptic and sound switches to one saved boolean each, and lets a third element restart
 * the level. Start and tap both end in the subclass's Apply, which sets the picture and the
 * service's flag together. InitializeUIItems must run before a tap, since it fetches the pointers
 * the taps use.
 */
#include "ui/items/SettingToggleUIItems.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "ui/framework/UIManager.h"
#include "ui/items/SettingsMenuUIItem.h"
#include "ui/panels/CoreInGamePanel.h"
#include "engine/ui/Image.h"

#include <utility>

namespace Zalt::Core {

// The key is kept as a view, not copied, so its characters must outlive the item.
SettingToggleUIItem::SettingToggleUIItem(std::string_view key, std::string enableSprite, std::string disableSprite)
    : _enableSprite(std::move(enableSprite)), _disableSprite(std::move(disableSprite)), _key(key) {}

void SettingToggleUIItem::InitializeToggle() {
    _dataManager = &Services(*this).Data;
    Apply(_dataManager->GetValue<bool>(_key));
}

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
    // Taken before InitializeToggle, which reaches SetHapticSetting through Apply and uses this
    // pointer at once.
    _hapticManager = &Services(*this).Haptics;
    InitializeToggle();
}

void HapticSettingUIItem::HapticOnClick() { Toggle(); }

void HapticSettingUIItem::SetHapticSetting(bool isEnable) {
    ShowSprite(isEnable);
    _hapticManager->_active = isEnable;
}

SoundSettingUIItem::SoundSettingUIItem() : SettingToggleUIItem(DataManager::SoundKey, "sound-on", "sound-off") {}

void SoundSettingUIItem::InitializeUIItems() {
    _soundManager = &Services(*this).Sound;
    InitializeToggle();
}

void SoundSettingUIItem::SoundOnClick() { Toggle(); }

void SoundSettingUIItem::SetSoundSetting(bool isEnable) {
    ShowSprite(isEnable);
    _soundManager->_isActive = isEnable;
    // Also runs at start when the saved value is off.
    if (!isEnable) _soundManager->StopAllSounds();
}

void RestartLevelSettingUIItem::InitializeUIItems() {
    _gameManager = &Services(*this).Game;
}

void RestartLevelSettingUIItem::RestartOnClick() {
    // SettingButtonOnClick is a toggle, so it is called only on an unfolded menu; folding also
    // releases the menu's pause before the new level is made.
    if (auto* menu = Services(*this).UI.FindItem<CoreInGamePanel, SettingsMenuUIItem>(); menu && menu->IsUnfolded())
        menu->SettingButtonOnClick();
    _gameManager->CreateNewLevel(true);
}

} // namespace Zalt::Core
