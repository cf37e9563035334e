#pragma once
// Writes a level file (the prefab that content/levels/N.json holds) from a design. The numbers it
// keeps to are the road's (content/levels/README.md): an 8 m road, money-phase limits of
// +-2 m, a seam at world x = s welded by a character at s + 0.55.
#include "levelgen/LevelDesign.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Zalt::LevelGen {

// The weld torch sits this far left of the character (metres), where the writer lays seams and
// the rules check that the torch can reach them.
inline constexpr double cHandOffset = 0.55;

struct WrittenLevel {
    nlohmann::ordered_json prefab;
    std::vector<int> gateNotes; // notes laid before each stat gate
    double length = 0.0;        // metres of road before the final
};

// false with error set ("level 7 section 2: seam x 1.40 outside the limits -2.00..2.00") when
// the design cannot be laid. noteSeed seeds the notes' placement (the designed levels: level x 7919).
// A design with a name writes it into the level's Level component, for the level label.
bool WriteLevel(int level, const LevelDesign& design, const ThemeTable& themes, WrittenLevel& out,
                std::string& error, uint64_t noteSeed = 0);

// The seam's world x at t (0 ... 1) along one shape.
Number ShapeX(const SeamShape& shape, double t);

// The prefab's text as the level files hold it (one-space indent, a newline at the end).
std::string LevelText(const nlohmann::ordered_json& prefab);

// A 64-bit FNV-1a hash of a level's text, in hex: two platforms' levels compare at a glance.
std::string TextDigest(const std::string& text);

} // namespace Zalt::LevelGen
