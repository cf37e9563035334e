// The designed levels' files are what their designs give, and a design the road cannot hold is
// refused with the reason.
#include "levelgen/DesignReader.h"
#include "levelgen/LevelWriter.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace Zalt::LevelGen;
using Json = nlohmann::ordered_json;

// The designs lie beside the scripts, outside the content folder, while the themes are read from
// the content itself.
const std::string cDesigns = std::string(WELDRUN_TEST_DIR) + "/../scripts/levels/designs.json";
const std::string cThemes = std::string(WELDRUN_CONTENT_DIR) + "/levelgen/Themes.json";

// The checks are EXPECT because gtest's ASSERT needs a function that returns void. After a failure
// the caller therefore goes on with whatever the table holds. ReadThemes runs only when the file
// was read, so the message printed is from the step that failed.
ThemeTable Themes() {
    Json json;
    ThemeTable themes;
    std::string error;
    EXPECT_TRUE(ReadJsonFile(cThemes, json, error) && ReadThemes(json, cThemes, themes, error)) << error;
    return themes;
}

// Binary mode keeps line ends as they are on disk, so the comparison is byte for byte. A file that
// cannot be opened gives empty text, not an exception.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesignedLevels, EveryCommittedFileIsWhatItsDesignGives) {
    Json json;
    DesignTable designs;
    std::string error;
    ASSERT_TRUE(ReadJsonFile(cDesigns, json, error) && ReadDesigns(json, cDesigns, designs, error)) << error;
    // The loop below passes without checking anything on an empty table, so a minimum size comes
    // first.
    ASSERT_GE(designs.size(), 25u);
    const ThemeTable themes = Themes();
    for (const auto& [level, design] : designs) {
        WrittenLevel written;
        ASSERT_TRUE(WriteLevel(level, design, themes, written, error)) << error;
        const std::string file = std::string(WELDRUN_CONTENT_DIR) + "/levels/" + std::to_string(level) + ".json";
        // Whole texts are compared, so indentation and key order count as well as values. EXPECT
        // lets one run list each level that differs.
        EXPECT_EQ(LevelText(written.prefab), FileText(file))
            << file << " differs from its design: run scripts/levels/make_levels.sh " << level;
    }
}

TEST(DesignedLevels, ABadDesignIsRefusedWithTheFieldOrTheRule) {
    const ThemeTable themes = Themes();
    // Indexes in a path count from zero: road[0][0] is the first block's kind, 'wled', and
    // road[0][1] its next value, 9000.
    const struct {
        const char* design;
        const char* error; // a part of the message
    } cases[] = {
        {R"({"theme": "harbour", "road": [["wled", 1]], "ending": ["floor"]})", "road[0][0]: unknown block 'wled'"},
        {R"({"theme": "harbour", "road": [["money", 9000, 2, 1, ["line"]]], "ending": ["floor"]})",
         "road[0][1]: must be within"},
        {R"({"theme": "harbour", "road": [["money", 60, 2, 1, ["line"]], ["weld", ["straight", 1.6]]], "ending": ["floor"]})",
         "section 1: seam x 1.60 outside the limits"},
        {R"({"theme": "harbour", "road": [["weld", ["straight", 0]]], "ending": ["floor"]})",
         "a level needs at least one stat gate"},
        {R"({"theme": "mars", "road": [["money", 60, 2, 1, ["line"]]], "ending": ["floor"]})", "unknown theme 'mars'"},
        {R"({"theme": "harbour", "chest": 11, "road": [["money", 60, 2, 1, ["line"]]], "ending": ["floor"]})",
         "chest: expected a whole box number, 1 ... 10"},
    };
    for (const auto& c : cases) {
        LevelDesign design;
        WrittenLevel written;
        std::string error;
        // Either step may refuse the design. When reading fails, WriteLevel is skipped and the
        // reader's message stays in error.
        const bool ok = ReadDesign(Json::parse(c.design), "levels.40", design, error) &&
                        WriteLevel(40, design, themes, written, error);
        EXPECT_FALSE(ok) << c.design;
        // A refusal alone is not enough, since a design can fail for another reason than the one
        // meant.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
