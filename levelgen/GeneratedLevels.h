#pragma once
// Level N past the designed ones, whole: its design from the curve, checked against the rules,
// written as a level file. What the game serves under "Assets/Levels/N.prefab" when N has no
// file, and what the tools and tests generate.
#include "levelgen/LevelCurve.h"
#include "levelgen/LevelWriter.h"

#include <string>

namespace Zalt::LevelGen {

struct LevelGenerator {
    Curve curve;
    ThemeTable themes;
    GeneratorSettings settings;

    // Whether level asset N is one this generator makes (past the designed ones, generation on).
    bool Makes(int level) const { return settings.enabled && level > curve.designedLevels; }
    // false with error = "level 47 (seed 1): refused, it breaks the rule <rule>" when the design
    // breaks a rule (the game then plays a designed level instead).
    bool Generate(int level, WrittenLevel& out, std::string& error) const;
    // The curve and themes from their files (content/levelgen/Curve.json, Themes.json).
    [[nodiscard]] bool Load(const std::string& curveFile, const std::string& themesFile, std::string& error);
};

} // namespace Zalt::LevelGen
