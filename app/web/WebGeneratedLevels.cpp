// For the browser test that compares generated levels with the desktop's: levels FIRST-LAST past
// the designed ones, made by the browser build's generator from the packed content as the game
// makes them, each as its size and digest (weldrun_levels --generate FIRST-LAST --digest prints
// the desktop's).
#include "levelgen/GeneratedLevels.h"

#include <nlohmann/json.hpp>

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstring>
#include <string>

namespace {

constexpr const char* cLevelGenFolder = "/content/levelgen"; // the packed content's
constexpr int cMostLevels = 1000;                              // one call's work stays bounded
std::string gLevelsText;                                       // the last answer handed to the page

} // namespace

extern "C" {

// JSON [{"level": 31, "name": "ZIG-ZAG FORKS", "bytes": 81234, "digest": "..."}, ...], a refused
// level as {"level": N, "refused": why}; {"error": why} for bad arguments or a generator that
// cannot start. The seed comes as text (a 64-bit seed is more than a JavaScript number holds).
EMSCRIPTEN_KEEPALIVE const char* weldrun_generated_levels(int first, int last, const char* seedText, double steepness) {
    using namespace Zalt::LevelGen;
    nlohmann::json answer;
    LevelGenerator generator;
    std::string error;
    int64_t seed = 0;
    const char* seedEnd = seedText ? seedText + std::strlen(seedText) : nullptr;
    if (!seedText || std::from_chars(seedText, seedEnd, seed).ptr != seedEnd || seedText == seedEnd) {
        answer = {{"error", "the seed is not a whole number"}};
    } else if (last < first || last - first >= cMostLevels) {
        answer = {{"error", "expected FIRST <= LAST, at most " + std::to_string(cMostLevels) + " levels"}};
    } else if (!generator.Load(std::string(cLevelGenFolder) + "/Curve.json", std::string(cLevelGenFolder) + "/Themes.json",
                               error)) {
        answer = {{"error", error}};
    } else {
        generator.settings.seed = seed;
        generator.settings.steepness = steepness;
        answer = nlohmann::json::array();
        for (int level = first; level <= last; ++level) {
            WrittenLevel written;
            if (!generator.Makes(level)) {
                answer.push_back({{"level", level}, {"refused", "a designed level"}});
            } else if (!generator.Generate(level, written, error)) {
                answer.push_back({{"level", level}, {"refused", error}});
            } else {
                const std::string text = LevelText(written.prefab);
                answer.push_back({{"level", level},
                                  {"name", GeneratedDesign(level, generator.curve, generator.settings).name},
                                  {"bytes", text.size()},
                                  {"digest", TextDigest(text)}});
            }
        }
    }
    gLevelsText = answer.dump();
    return gLevelsText.c_str();
}

} // extern "C"
