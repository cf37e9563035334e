#pragma once
#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Zalt::Core {

enum class UISettingsEnum { Haptic = 0, Sound = 1, Restart = 2 };

// Whether the settings menu shows one of its elements.
struct UISettingHelper {
    UISettingsEnum SettingType = UISettingsEnum::Haptic;
    bool ShowSettingElement = true;
};
ENGINE_JSON_RECORD(UISettingHelper, SettingType, ShowSettingElement)

// Display settings of the panels, part of the general game settings asset.
struct UISettings {
    bool ShowMoney = true;                         // money widgets of the overlay and the win panel
    bool ShowLevelIndicator = true;
    bool ShowSettingsIndicator = true;             // the settings button
    bool WinLevelWithMoney = true;                 // the win panel's money variant
    std::string LevelNameLevelIndicator = "LVL";   // the word in front of the level number
    std::vector<UISettingHelper> ShowSettingElementList;

    // Re-apply one setting to the live objects of the scene after it was changed at run time
    // (the debug board's tuning page calls them).
    void MoneyChangeCallback(Engine::Scene& scene) const;
    void LevelIndicatorChangeCallback(Engine::Scene& scene) const;
    void ShowSettingElementListCallback(Engine::Scene& scene) const;
    void ShowSettingsIndicatorCallback(Engine::Scene& scene) const;
    void WinLevelWithMoneyCallback(Engine::Scene& scene) const;
};
ENGINE_JSON_RECORD(UISettings, ShowMoney, ShowLevelIndicator, ShowSettingsIndicator, WinLevelWithMoney,
                   LevelNameLevelIndicator, ShowSettingElementList)

} // namespace Zalt::Core
