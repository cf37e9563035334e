#include "progression/upgrade/StartGoalUIItem.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/ui/Text.h"
#include "progression/upgrade/UpgradeManager.h"

#include <fmt/format.h>

#include <cmath>
#include <iterator>
#include <type_traits>

namespace Zalt::Core {
namespace {

// Writes `format` with its one "{}" replaced by `value` into `out` (a format without "{}" is
// written as it is, so a designer's typo shows instead of throwing).
template <class T> void Fill(std::string& out, const std::string& format, T value) {
    out.clear();
    const size_t slot = format.find("{}");
    if (slot == std::string::npos) {
        out.assign(format);
        return;
    }
    out.append(format, 0, slot);
    if constexpr (std::is_floating_point_v<T>)
        fmt::format_to(std::back_inserter(out), "{:g}", value);
    else
        fmt::format_to(std::back_inserter(out), "{}", value);
    out.append(format, slot + 2);
}

} // namespace

void StartGoalUIItem::Refresh() {
    const MainServices& services = Services(*this);
    _buffer.reserve(64);
    if (_levelText) {
        Fill(_buffer, _levelFormat, services.Game.GetCurrentLevelNumber());
        _levelText->text = _buffer;
    }
    if (_payText) {
        // Gems a paying weld earns, rounded as the shop shows prices: two decimals at most.
        const UpgradeManager& upgrades = services.Upgrades;
        const float value = upgrades.IncomeValueInGame(upgrades.GetIncome());
        const float pays = static_cast<float>(std::lround(value * 100.0f)) / 100.0f;
        Fill(_buffer, _payFormat, pays);
        _payText->text = _buffer;
    }
}

} // namespace Zalt::Core
