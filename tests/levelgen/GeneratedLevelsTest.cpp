// The levels past the designed ones: the same (N, seed) gives the same text, every level of many
// seeds keeps the rules and has an idea and a name, and a design that breaks a rule is refused
// with that rule.
#include "levelgen/GeneratedLevels.h"
#include "levelgen/LevelRules.h"
#include "levelgen/DesignReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace Zalt::LevelGen;
using Json = nlohmann::ordered_json;

// Load fills the curve and the themes. The seed is assigned afterwards, so it holds whatever Load
// does to the settings.
LevelGenerator Generator(int64_t seed) {
    LevelGenerator generator;
    std::string error;
    const std::string content = WELDRUN_CONTENT_DIR;
    EXPECT_TRUE(generator.Load(content + "/levelgen/Curve.json", content + "/levelgen/Themes.json", error)) << error;
    generator.settings.seed = seed;
    return generator;
}

TEST(GeneratedLevels, EveryLevelOfManySeedsKeepsTheRulesWithAnIdeaANameAndAThemeInTurn) {
    // The seeds include a negative one and one too large for 32 bits. Each runs through 500
    // levels, 31 to 530.
    for (int64_t seed : {int64_t{1}, int64_t{7}, int64_t{-3}, int64_t{123456789012}}) {
        const LevelGenerator generator = Generator(seed);
        std::set<std::string> ideas, themes;
        // Starts empty for each seed, so level 31 has no earlier idea to differ from.
        std::string previousIdea;
        for (int level = 31; level <= 530; ++level) {
            WrittenLevel written;
            std::string error;
            ASSERT_TRUE(generator.Generate(level, written, error)) << error;
            // The written level does not show its idea here, so the design is worked out a second
            // time from the same level, curve and settings. The name check below ties this design
            // to the level that was written.
            const LevelDesign design = GeneratedDesign(level, generator.curve, generator.settings);
            EXPECT_FALSE(design.name.empty());
            EXPECT_NE(design.idea, previousIdea) << "level " << level << " repeats the idea of the level before";
            EXPECT_EQ(written.prefab["components"][0]["Name"], design.name);
            previousIdea = design.idea;
            ideas.insert(design.idea);
            themes.insert(design.theme);
        }
        // The set holds distinct ideas, so an idea that never comes up in the 500 levels leaves it
        // smaller than the curve's list.
        EXPECT_EQ(ideas.size(), generator.curve.ideas.size()) << "seed " << seed;
        EXPECT_EQ(themes.size(), generator.curve.themes.size()) << "seed " << seed;
    }
}

TEST(GeneratedLevels, TheSameLevelAndSeedGiveTheSameTextAndOtherSeedsOtherLevels) {
    // Two separate generators share seed 1, so equal texts cannot come from state kept inside one
    // object.
    const LevelGenerator one = Generator(1), again = Generator(1), other = Generator(2);
    int differing = 0;
    for (int level = 31; level <= 60; ++level) {
        WrittenLevel a, b, c;
        std::string error;
        ASSERT_TRUE(one.Generate(level, a, error) && again.Generate(level, b, error) && other.Generate(level, c, error));
        EXPECT_EQ(LevelText(a.prefab), LevelText(b.prefab)) << "level " << level;
        // The comparison adds 1 for each level whose text differs between seeds 1 and 2. Levels 31
        // to 60 are 30 levels, so the total of 30 expected below allows no match at all.
        differing += LevelText(a.prefab) != LevelText(c.prefab);
    }
    EXPECT_EQ(differing, 30);
    // The hardest end comes later on a gentler curve, and never on a flat one.
    GeneratorSettings gentle, flat;
    gentle.steepness = 0.5;
    flat.steepness = 0.0;
    const Curve& curve = one.curve;
    // Level 91 is compared under three steepness values with the same curve, so only the settings
    // can move the result.
    EXPECT_LT(Difficulty(91, curve, gentle), Difficulty(91, curve, one.settings));
    EXPECT_EQ(Difficulty(91, curve, flat), 0.0);
    EXPECT_GT(Difficulty(151, curve, one.settings), 0.9);
}

// The first node anywhere in the level named so, or null.
const Json* FindNamed(const Json& node, const std::string& name) {
    // The node itself is tried before its children, and ordered_json keeps keys in insertion
    // order, so the first match is the first in written order. The pointer leads into the tree
    // passed in and is valid only while that tree lives unchanged.
    if (node.is_object() && node.contains("name") && node["name"] == name) return &node;
    // Iterating a plain JSON value such as a number yields that same value once, so without this
    // test the recursion would never end.
    if (node.is_object() || node.is_array())
        for (const auto& item : node)
            if (const Json* found = FindNamed(item, name)) return found;
    return nullptr;
}

// The first value of the key anywhere in the level, or null.
const Json* FindKey(const Json& node, const std::string& key) {
    // The key is checked first because operator[] on a const object must not be given a missing
    // key. A key whose value is JSON null still gives a non-null pointer.
    if (node.is_object() && node.contains(key)) return &node[key];
    if (node.is_object() || node.is_array())
        for (const auto& item : node)
            if (const Json* found = FindKey(item, key)) return found;
    return nullptr;
}

// A chest every third level past the designed ones, numbered on from their ten: the level lays
// its own box on the deck and lists boxes 1 ... its own in order (the others placeholders), so
// the boxes opened before hide by number; bounded at cMaxGeneratedBoxes.
TEST(GeneratedLevels, EveryThirdLevelLaysTheNextChestBoxListedAtItsNumber) {
    // Box numbers follow 10 + (level - 30) / 3 on every third level: 33 gives 11, 36 gives 12, 60
    // gives 20 and 300 gives 100. Level 303 would be 101, past the bound, so it has none.
    const LevelGenerator generator = Generator(7);
    const struct {
        int level;
        int box; // 0: none
    } cases[] = {{31, 0}, {32, 0}, {33, 11}, {34, 0}, {36, 12}, {60, 20}, {229, 0}, {300, 100}, {303, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        WrittenLevel written;
        std::string error;
        ASSERT_TRUE(generator.Generate(c.level, written, error)) << error;
        // A level without a box still lists cFinalBoxes entries; level 60, with box 20, lists 20.
        const int listed = std::max(cFinalBoxes, c.box);
        for (const char* group : {"BoxGeneral", "BoxFourthEnd"}) {
            const Json* boxes = FindNamed(written.prefab, group);
            ASSERT_NE(boxes, nullptr) << group;
            // This must stop the test on a mismatch, because the loop below indexes children up to
            // listed.
            ASSERT_EQ((*boxes)["children"].size(), static_cast<size_t>(listed)) << group;
            for (int i = 1; i <= listed; ++i) {
                const Json& box = (*boxes)["children"][static_cast<size_t>(i - 1)];
                EXPECT_EQ(box["name"], std::to_string(i));
                EXPECT_EQ(box["tag"], "FinalBox");
                // Only the level's own box lacks the "active" key. Where c.box is 0 no i equals
                // it, so each listed box must carry the key.
                EXPECT_EQ(!box.contains("active"), i == c.box) << group << " box " << i;
            }
        }
        for (const char* key : {"_chestList", "_chestListFourthEnd"}) {
            const Json* list = FindKey(written.prefab, key);
            ASSERT_NE(list, nullptr) << key;
            EXPECT_EQ(list->size(), static_cast<size_t>(listed)) << key;
        }
    }
    // Checks only whether a chest is present, over a range that runs 30 levels past the last one
    // at 300.
    for (int level = 31; level <= 330; ++level)
        EXPECT_EQ(GeneratedChest(level, generator.curve) != 0, level % 3 == 0 && level <= 300) << "level " << level;
}

TEST(GeneratedLevels, ADesignThatBreaksARuleIsRefusedWithTheRule) {
    // In these messages a section counts the welds from one and a block counts the road's entries
    // from one: after money and clamp the weld is still section 1, while money after a clamp is
    // block 2. The unbroken seam case jumps from x -1.5 to 0.5 between two straights. In the wall
    // case the first value moves 1.55 while the second moves only 0.9.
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
        // The reader has to accept each design, so that the refusal tested is the rule's and not a
        // reading error.
        ASSERT_TRUE(ReadDesign(Json::parse(c.design), "case", design, error)) << error;
        const std::string broken = BrokenRule(design);
        // rfind with position 0 matches only at the start, so the message must open with the rule
        // and may go on with details. An empty message, meaning no rule was named, fails too.
        EXPECT_EQ(broken.rfind(c.rule, 0), 0u) << c.design << "\n" << broken;
    }
}

} // namespace
