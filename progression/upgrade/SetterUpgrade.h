#pragma once
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zalt::Core {

class HelperUpgradeUI;

// Draws the buy buttons of the stats that one upgrade panel shows: affordable, unaffordable or
// at the maximum, with "lvl N" and the price. UpgradeManager::Check tells it which state.
class SetterUpgrade : public Engine::Component {
public:
    static constexpr std::string_view _lvlstr = "lvl";
    static constexpr float cMaxFontSize = 20.0f; // font size of "Max Lvl"

    // Affordable look: face and second image in their affordable sprites, buy button enabled,
    // level and price shown, MaskableObject shown. At the maximum (level ≥ length − 1) the
    // maximum state is shown instead. powerMoney is the price of whichever stat key names.
    void Open(std::string_view key, int powerMoney, int value, int length);
    // Unaffordable look: the disabled sprites, buy button disabled (it ignores taps), level and
    // price shown, MaskableObject hidden; or the maximum state.
    void Close(std::string_view key, int powerMoney, int value, int length);
    // True when the map holds key (the name is historical).
    bool CheckEmpty(std::string_view key);
    // The helper drawn for key, or null.
    HelperUpgradeUI* Find(std::string_view key);
    // Every key the map holds, in _upgradeUi order.
    const std::vector<std::string>& Keys();

    // Editor data: one helper per stat this panel shows.
    std::vector<HelperUpgradeUI*> _upgradeUi;

protected:
    void Awake() override;

private:
    void MaxLengthState(std::string_view key, int powerMoney, int value, int length);
    // Fills the map from _upgradeUi once (at creation, or at the first call before it).
    void BuildMap();
    void ShowLevel(HelperUpgradeUI& helper, int value);

    std::map<std::string, HelperUpgradeUI*, std::less<>> _upgrade;
    std::vector<std::string> _keys;
    std::string _stringBuilder; // reused for the level text
    bool _built = false;
};

} // namespace Zalt::Core
