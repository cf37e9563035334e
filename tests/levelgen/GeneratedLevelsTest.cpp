// The levels past the designed ones: the same (N, seed) gives the same text, every level of many
// seeds keeps the rules and has an idea and a name, and a design that breaks a rule is refused
// with that rule.
#include "levelgen/GeneratedLevels.h"
#include "levelgen/LevelRules.h"
#include "levelgen/DesignReader.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Zalt::LevelGen;
using Json = nlohmann::ordered_json;

LevelGenerator Generator(int64_t seed) {
    LevelGenerator generator;
    std::string error;
    const std::string content = WELDRUN_CONTENT_DIR;
    EXPECT_TRUE(generator.Load(content + "/levelgen/Curve.json", content + "/levelgen/Themes.json", error)) << error;
    generator.settings.seed = seed;
    return generator;
}

TEST(GeneratedLevels, EveryLevelOfManySeedsKeepsTheRulesWithAnIdeaANameAndAThemeInTurn) {
    for (int64_t seed : {int64_t{1}, int64_t{7}, int64_t{-3}, int64_t{123456789012}}) {
        const LevelGenerator generator = Generator(seed);
        std::set<std::string> ideas, themes;
        std::string previousIdea;
        for (int level = 31; level <= 530; ++level) {
            WrittenLevel written;
            std::string error;
            ASSERT_TRUE(generator.Generate(level, written, error)) << error;
            const LevelDesign design = GeneratedDesign(level, generator.curve, generator.settings);
            EXPECT_FALSE(design.name.empty());
            EXPECT_NE(design.idea, previousIdea) << "level " << level << " repeats the idea of the level before";
            EXPECT_EQ(written.prefab["components"][0]["Name"], design.name);
            previousIdea = design.idea;
            ideas.insert(design.idea);
            themes.insert(design.theme);
        }
        EXPECT_EQ(ideas.size(), generator.curve.ideas.size()) << "seed " << seed;
        EXPECT_EQ(themes.size(), generator.curve.themes.size()) << "seed " << seed;
    }
}

TEST(GeneratedLevels, TheSameLevelAndSeedGiveTheSameTextAndOtherSeedsOtherLevels) {
    const LevelGenerator one = Generator(1), again = Generator(1), other = Generator(2);
    int differing = 0;
    for (int level = 31; level <= 60; ++level) {
        WrittenLevel a, b, c;
        std::string error;
        ASSERT_TRUE(one.Generate(level, a, error) && again.Generate(level, b, error) && other.Generate(level, c, error));
        EXPECT_EQ(LevelText(a.prefab), LevelText(b.prefab)) << "level " << level;
        differing += LevelText(a.prefab) != LevelText(c.prefab);
    }
    EXPECT_EQ(differing, 30);
    // The hardest end comes later on a gentler curve, and never on a flat one.
    GeneratorSettings gentle, flat;
    gentle.steepness = 0.5;
    flat.steepness = 0.0;
    const Curve& curve = one.curve;
    EXPECT_LT(Difficulty(91, curve, gentle), Difficulty(91, curve, one.settings));
    EXPECT_EQ(Difficulty(91, curve, flat), 0.0);
    EXPECT_GT(Difficulty(151, curve, one.settings), 0.9);
}

TEST(GeneratedLevels, ADesignThatBreaksARuleIsRefusedWithTheRule) {
    const struct {
        const char* design;
        const char* rule;
    } cases[] = {
        {R"({"theme": "ice", "road": [["money", 60, 3, 2, ["line"]], ["weld", ["zigzag", -0.55, 1.6, 6]]], "ending": ["floor"]})",
         "seam within steering speed: section 1"},
        {R"({"theme": "ice", "road": [["money", 60, 3, 2, ["line"]], ["clamp", -1.2, 1.2, 30], ["weld", ["wave", -0.55, 1.5, 1]]], "ending": ["floor"]})",
         "seam inside the weldable lane: section 1"},
        {R"({"theme": "ice", "road": [["money", 60, 3, 2, ["line"]], ["weld", ["straight", -1.5], ["straight", 0.5]]], "ending": ["floor"]})",
         "seam unbroken: section 1"},
        {R"({"theme": "ice", "road": [["clamp", -1.0, 1.0, 60], ["money", 60, 3, 0, ["arc"]]], "ending": ["floor"]})",
         "notes inside the limits: block 2"},
        {R"({"theme": "ice", "road": [["clamp", -1.0, 1.0, 60], ["money", 60, 3, 0, ["line"]], ["clamp", -2, 2, 0], ["weld", ["straight", -0.55]]], "ending": ["floor"]})",
         "every sub-gate reachable"},
        {R"({"theme": "ice", "road": [["money", 60, 3, 1, ["line"]], ["weld", ["straight", -0.55]]], "ending": ["wall", 12, [[-0.55, 0.1], [1.0, 1.0], [-0.55, 11.6]]]})",
         "seam within steering speed: the wall"},
        {R"({"theme": "ice", "road": [["money", 60, 3, 1, ["line"]]], "ending": ["fork", {"sign": "< A", "bays": [[["zigzag", -0.55, 1.8, 2]]]}, {"sign": "B >"}]})",
         "seam inside the weldable lane: the left lane's bay 1"},
        {R"({"theme": "ice", "road": [["money", 20, 3, 0, ["line"]]], "ending": ["floor"]})", "a run of 25 to 52 s"},
    };
    for (const auto& c : cases) {
        LevelDesign design;
        std::string error;
        ASSERT_TRUE(ReadDesign(Json::parse(c.design), "case", design, error)) << error;
        const std::string broken = BrokenRule(design);
        EXPECT_EQ(broken.rfind(c.rule, 0), 0u) << c.design << "\n" << broken;
    }
}

} // namespace
