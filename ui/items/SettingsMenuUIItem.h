#pragma once
#include "ui/framework/UIItem.h"
#include "ui/settings/UISettings.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Zalt::Core {

// The settings button of the overlay and the elements it unfolds (haptic, sound, restart). The
// game is paused while they are unfolded.
class SettingsMenuUIItem : public UIItem {
public:
    struct UISettingElementHolder {
        UISettingsEnum SettingType = UISettingsEnum::Haptic;
        Engine::GameObject* Item = nullptr;
    };

    void InitializeUIItems() override;
    void SettingButtonOnClick(); // bound to the settings button
    void OpenSettingElements(const UISettings& uiSettings);
    void CloseSettingElements();
    bool IsUnfolded() const { return _enable; }

    std::vector<UISettingElementHolder> _settingElements;   // editor data
    std::vector<Engine::Transform*> _settingUIItemsPositions; // editor data: slots, in order

protected:
    void OnDestroy() override;

private:
    const UISettings* _uiSettings = nullptr;
    bool _enable = false;
};

} // namespace Zalt::Core
