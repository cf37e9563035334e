#pragma once
// The levels past the designed ones: level N made up from (N, a seed) along a difficulty curve
// that rises and levels off, with an idea per level from a catalogue (forks whose sides pay
// differently, narrow bays, walls, seams that change shape, note sweeps, ...), themes taking
// turns. Pure functions of their arguments: the same N and seed give the same level everywhere.
#include "levelgen/LevelDesign.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Zalt::LevelGen {

// One end of the curve: the easiest generated level's numbers, or the hardest's.
struct CurveEnd {
    double stretch = 60;   // metres of one money stretch
    double density = 2.5;  // note patterns per 10 m of gap
    double obstacles = 2;  // per stretch
    double amplitude = 1.0; // of wavy and zig-zag seams
    double teeth = 2;      // of a zig-zag
    double waves = 1.5;
    double wall = 15;      // metres of a wall
};

struct Idea {
    std::string id;   // the template (see LevelCurve.cpp)
    std::string name; // shown with the level number
};

struct Curve {
    int designedLevels = 30;  // 1 ... this are files; past it levels are generated
    int plateauLevels = 60;   // levels past the designed ones to come most of the way to the hard end
    int levelsPerTheme = 5;
    std::vector<std::string> themes;
    std::vector<Idea> ideas;
    CurveEnd easy, hard;
};

// The settings the remote configuration gives (key "GeneratedLevels").
struct GeneratorSettings {
    bool enabled = true;
    int64_t seed = 1;
    double steepness = 1.0; // 0: every generated level at the easy end; 2: the hard end twice as soon
};

// The curve from its JSON (content/levelgen/Curve.json); false with the file and field in error.
[[nodiscard]] bool ReadCurve(const nlohmann::ordered_json& json, const std::string& file, Curve& out, std::string& error);

// How far along the curve level N is: 0 at the first generated level, rising toward 1.
double Difficulty(int level, const Curve& curve, const GeneratorSettings& settings);

// The final box generated level N lays: one every third level, numbered on from the designed
// levels' boxes (11 at level 33 after thirty designed levels), none past cMaxGeneratedBoxes; 0: none.
int GeneratedChest(int level, const Curve& curve);

// The design of generated level N (N past the designed levels).
LevelDesign GeneratedDesign(int level, const Curve& curve, const GeneratorSettings& settings);

// The seed of the notes' placement in generated level N.
uint64_t GeneratedNoteSeed(int level, const GeneratorSettings& settings);

} // namespace Zalt::LevelGen
