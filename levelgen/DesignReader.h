#pragma once
// Level designs and colour themes read from JSON (scripts/levels/designs.json,
// content/levelgen/Themes.json). Every problem is reported with the file and the field:
//   scripts/levels/designs.json: levels.7.road[2]: unknown block 'wled'
// Lengths, counts and limits outside what a road can hold are refused, so a typo cannot make
// the generator lay kilometres of notes.
#include "levelgen/LevelDesign.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Zalt::LevelGen {

// A design in the designs file's form:
//   {"theme": "harbour", "name": "RED BLOCKS", "lesson": ["TEXT", 40],
//    "road": [["money", 80, 2.0, 3, ["line", "arc"]], ["weld", ["straight", -0.8]], ["clamp", -1.0, 1.0, 60]],
//    "ending": ["floor"], "chest": 2}
// ("chest": the final box the level lays on its deck, left out for none.)
[[nodiscard]] bool ReadDesign(const nlohmann::ordered_json& json, const std::string& where, LevelDesign& out, std::string& error);
// {"levels": {"6": design, ...}}
[[nodiscard]] bool ReadDesigns(const nlohmann::ordered_json& json, const std::string& file, DesignTable& out, std::string& error);
// {"harbour": {"sky": [r, g, b], "ground": ..., "rail", "stripe", "wall", "clamp", "glow"?, "light"?}, ...}
[[nodiscard]] bool ReadThemes(const nlohmann::ordered_json& json, const std::string& file, ThemeTable& out, std::string& error);

// A JSON file read whole (the tools' way in; the game reads through its own content loader).
[[nodiscard]] bool ReadJsonFile(const std::string& path, nlohmann::ordered_json& out, std::string& error);

} // namespace Zalt::LevelGen
