#pragma once
#include "ui/framework/UIItem.h"

#include <string>
#include <string_view>

namespace Engine {
class Image;
}

namespace Zalt::Core {

class DataManager;
class GameManager;
class HapticManager;
class SoundManager;

// A switch of the settings menu kept as one saved boolean: the element's picture and the service
// it switches follow the saved value, and a tap flips and saves it.
class SettingToggleUIItem : public UIItem {
public:
    std::string _enableSprite;       // editor data
    std::string _disableSprite;      // editor data
    Engine::Image* _image = nullptr; // editor data

protected:
    SettingToggleUIItem(std::string_view key, std::string enableSprite, std::string disableSprite);
    // Takes the save store and applies the saved value.
    void InitializeToggle();
    // Flips the saved value, saves it and applies it.
    void Toggle();
    // The picture of the value.
    void ShowSprite(bool isEnable);

    DataManager* _dataManager = nullptr;

private:
    virtual void Apply(bool isEnable) = 0; // the picture and the switched service
    std::string_view _key;
};

// The haptics switch of the settings menu, saved under "Haptic".
class HapticSettingUIItem : public SettingToggleUIItem {
public:
    HapticSettingUIItem();
    void InitializeUIItems() override;
    void HapticOnClick(); // bound to the element's button

private:
    void Apply(bool isEnable) override { SetHapticSetting(isEnable); }
    void SetHapticSetting(bool isEnable);
    HapticManager* _hapticManager = nullptr;
};

// The sound switch of the settings menu, saved under "Sound".
class SoundSettingUIItem : public SettingToggleUIItem {
public:
    SoundSettingUIItem();
    void InitializeUIItems() override;
    void SoundOnClick(); // bound to the element's button

private:
    void Apply(bool isEnable) override { SetSoundSetting(isEnable); }
    void SetSoundSetting(bool isEnable);
    SoundManager* _soundManager = nullptr;
};

// Restarts the level being played from its beginning and folds the menu.
class RestartLevelSettingUIItem : public UIItem {
public:
    void InitializeUIItems() override;
    void RestartOnClick(); // bound to the element's button

private:
    GameManager* _gameManager = nullptr;
};

} // namespace Zalt::Core
