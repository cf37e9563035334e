/*
 * Turns a level number into a written level: the curve and settings give a design, the rules may
 * refuse it, and only a design that passes is written, so curve and themes have to be filled, as
 * Load does, before Generate is called.
 */
#include "levelgen/GeneratedLevels.h"

#include "levelgen/DesignReader.h"
#include "levelgen/LevelRules.h"

namespace Zalt::LevelGen {

bool LevelGenerator::Generate(int level, WrittenLevel& out, std::string& error) const {
    const LevelDesign design = GeneratedDesign(level, curve, settings);
    const std::string broken = BrokenRule(design);
    if (!broken.empty()) {
        error = "level " + std::to_string(level) + " (seed " + std::to_string(settings.seed) +
                "): refused, it breaks the rule " + broken;
        return false;
    }
    return WriteLevel(level, design, themes, out, error, GeneratedNoteSeed(level, settings));
}

bool LevelGenerator::Load(const std::string& curveFile, const std::string& themesFile, std::string& error) {
    nlohmann::ordered_json curveJson, themesJson;
    if (!ReadJsonFile(curveFile, curveJson, error) || !ReadCurve(curveJson, curveFile, curve, error) ||
        !ReadJsonFile(themesFile, themesJson, error) || !ReadThemes(themesJson, themesFile, themes, error))
        return false;
    // A theme the curve names but the themes file lacks is refused here, at load, instead of
    // surfacing when some later level draws it.
    for (const std::string& theme : curve.themes)
        if (themes.find(theme) == themes.end()) {
            error = std::string(curveFile).append(": themes: '").append(theme).append("' is not a theme of ").append(themesFile);
            return false;
        }
    return true;
}

} // namespace Zalt::LevelGen
