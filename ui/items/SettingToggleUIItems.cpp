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

namespace Zalt::Core {

void HapticSettingUIItem::InitializeUIItems() {
    _hapticManager = ServiceManager::Instance->GetCoreManager<HapticManager>();
    _dataManager = ServiceManager::Instance->GetCoreManager<DataManager>();
    SetHapticSetting(_dataManager->GetValue<bool>(DataManager::HapticKey));
}

void HapticSettingUIItem::HapticOnClick() {
    const bool enabled = !_dataManager->GetValue<bool>(DataManager::HapticKey);
    _dataManager->SetValue<bool>(DataManager::HapticKey, enabled);
    SetHapticSetting(enabled);
}

void HapticSettingUIItem::SetHapticSetting(bool isEnable) {
    if (_image) _image->sprite = isEnable ? _enableSprite : _disableSprite;
    if (_hapticManager) _hapticManager->_active = isEnable;
}

void SoundSettingUIItem::InitializeUIItems() {
    _soundManager = ServiceManager::Instance->GetCoreManager<SoundManager>();
    _dataManager = ServiceManager::Instance->GetCoreManager<DataManager>();
    SetSoundSetting(_dataManager->GetValue<bool>(DataManager::SoundKey));
}

void SoundSettingUIItem::SoundOnClick() {
    const bool enabled = !_dataManager->GetValue<bool>(DataManager::SoundKey);
    _dataManager->SetValue<bool>(DataManager::SoundKey, enabled);
    SetSoundSetting(enabled);
}

void SoundSettingUIItem::SetSoundSetting(bool isEnable) {
    if (_image) _image->sprite = isEnable ? _enableSprite : _disableSprite;
    if (!_soundManager) return;
    _soundManager->_isActive = isEnable;
    if (!isEnable) _soundManager->StopAllSounds();
}

void RestartLevelSettingUIItem::InitializeUIItems() {
    _gameManager = ServiceManager::Instance->GetCoreManager<GameManager>();
}

void RestartLevelSettingUIItem::RestartOnClick() {
    if (!_gameManager) return;
    auto* uiManager = ServiceManager::Instance->GetCoreManager<UIManager>();
    if (auto* menu = uiManager->FindItem<CoreInGamePanel, SettingsMenuUIItem>(); menu && menu->IsUnfolded())
        menu->SettingButtonOnClick();
    _gameManager->CreateNewLevel(true);
}

} // namespace Zalt::Core
