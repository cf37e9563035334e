#pragma once
#include "ui/framework/UIItem.h"

#include <string>

namespace Engine {
class Image;
}

namespace Zalt::Core {

class DataManager;
class GameManager;
class HapticManager;
class SoundManager;

// The haptics switch of the settings menu, saved under "Haptic".
class HapticSettingUIItem : public UIItem {
public:
    void InitializeUIItems() override;
    void HapticOnClick(); // bound to the element's button

    std::string _enableSprite = "vibration-on";   // editor data
    std::string _disableSprite = "vibration-off"; // editor data
    Engine::Image* _image = nullptr;              // editor data

private:
    void SetHapticSetting(bool isEnable);
    DataManager* _dataManager = nullptr;
    HapticManager* _hapticManager = nullptr;
};

// The sound switch of the settings menu, saved under "Sound".
class SoundSettingUIItem : public UIItem {
public:
    void InitializeUIItems() override;
    void SoundOnClick(); // bound to the element's button

    std::string _enableSprite = "sound-on";   // editor data
    std::string _disableSprite = "sound-off"; // editor data
    Engine::Image* _image = nullptr;          // editor data

private:
    void SetSoundSetting(bool isEnable);
    DataManager* _dataManager = nullptr;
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
