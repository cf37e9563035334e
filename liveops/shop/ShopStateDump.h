#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Zalt::Core {

class ShopManager;

// The "shop" section of the state dump: whether the shop is open, its tab, the selected tile and
// the action button shown, the showcase object shown, the unlocked and equipped weld-ball skins
// and the welder skins.
nlohmann::json ShopStateDump(const ShopManager& shop);

} // namespace Zalt::Core
