#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Zalt::Core {

class ShopManager;

// The "shop" section of the state dump: whether the shop and its showcase camera are on, the open
// tab, the selected tile and the action button shown ("reward", "equip", "unequip"), the materials
// of the showcase objects shown, the unlocked and equipped weld-ball skins and the skin of every
// welder in the record.
nlohmann::json ShopStateDump(const ShopManager& shop);

} // namespace Zalt::Core
