#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace WeldRun {

// A stable 64-bit hash of a text (FNV-1a), the same on every machine.
uint64_t TextHash(std::string_view text);
// The hash as 16 lower-case hex digits.
std::string TextHashHex(std::string_view text);

// One line that tells two runs apart: the level, money, the run's gems, the character's
// position (to a centimetre), the hash of the save store's text, the open panels, the money
// notes the character carries and the steps run, read from a built state dump (its "frame")
// and the stored save. A part the dump lacks (no level loaded yet) shows as "-".
//   "level 3 money 120 gems 4 at 0.00,0.50,152.30 save 9f3a1c2b4d5e6f70 panels WinPanel notes 0 step 2400"
std::string StateDigest(const nlohmann::json& dump, std::string_view saveText);
// The digest of a running world (its dump and its stored save).
std::string StateDigest(Engine::World& world);

} // namespace WeldRun
