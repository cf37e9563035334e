#pragma once
#include <cstdint>

namespace Zalt::Core {

// The three tabs of the shop; Empty while the shop is closed.
enum class ShopTab : int32_t { Empty = 0, Skin = 1, Welder = 2, Charm = 3 };

const char* ShopTabName(ShopTab tab); // "Empty", "Skin", "Welder", "Charm"; "?" outside the table

} // namespace Zalt::Core
