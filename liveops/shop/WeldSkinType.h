#pragma once
#include <cstdint>

namespace Zalt::Core {

// The skin a welder machine wears: Standard, or the rare Animal skin won through a rare welder
// offer. Empty answers a welder the shop does not know.
enum class WeldSkinType : int32_t { Empty = 0, Standard = 1, Animal = 2, Prehistoric = 3 };

const char* WeldSkinTypeName(WeldSkinType type); // "Empty", "Standard", ...; "?" outside the table

} // namespace Zalt::Core
