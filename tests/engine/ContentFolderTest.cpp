// Finding the game's content: the override, the folder beside the executable, the source tree.
#include "engine/platform/ContentFolder.h"
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::ContentFolder::Candidate;

// A made-up game's names, so the engine is seen to use the ones it is given.
const Engine::ContentFolder::Places cPlaces{"SAMPLE_CONTENT_DIR", "../share/sample"};

// One row of the table below: the inputs to StandardCandidates and the exact list, in order, that
// must come back. An empty string or path stands for an input that was not given.
struct CandidateCase {
    const char* name;
    fs::path commandLine;
    std::string environment;
    fs::path executable;
    std::vector<Candidate> expected;
};

// The command line beats the environment, and either one suppresses the fallbacks, so a mistyped
// override cannot quietly load other content. With neither, the folder beside the executable comes
// before the source tree, and it is left out when the executable's path is unknown.
TEST(ContentFolderTest, StandardCandidatesPutAnOverrideAloneElseBesideTheExecutableThenTheSourceTree) {
    const fs::path source = Engine::ContentFolder::SourceTree();
    // The given relative folder is joined to the executable's directory and normalised: /usr/bin
    // with ../share/sample gives /usr/share/sample. Paths compare element by element, so a result
    // still holding ".." would not match.
    const CandidateCase cases[] = {
        {"command line", "/opt/a", "/opt/b", "/usr/bin/sample", {{"/opt/a", "--content-dir"}}},
        {"environment", "", "/opt/b", "/usr/bin/sample", {{"/opt/b", "SAMPLE_CONTENT_DIR"}}},
        {"installed", "", "", "/usr/bin/sample",
         {{"/usr/share/sample", "beside the executable"}, {source, "source tree"}}},
        {"relative prefix", "", "", "/home/p/.local/bin/sample",
         {{"/home/p/.local/share/sample", "beside the executable"}, {source, "source tree"}}},
        {"no executable known", "", "", "", {{source, "source tree"}}},
    };
    for (const CandidateCase& test : cases) {
        const auto candidates =
            Engine::ContentFolder::StandardCandidates(test.commandLine, test.environment, test.executable, cPlaces);
        // Stops on a length mismatch, since the loop indexes both lists by the candidates' size.
        ASSERT_EQ(candidates.size(), test.expected.size()) << test.name;
        for (size_t i = 0; i < candidates.size(); ++i) {
            EXPECT_EQ(candidates[i].folder, test.expected[i].folder) << test.name << " #" << i;
            EXPECT_EQ(candidates[i].origin, test.expected[i].origin) << test.name << " #" << i;
        }
    }
}

// The four candidates cover a folder that does not exist, one that exists without the marker, and
// two that hold it. The first two must be passed over without an error, and "c" wins over "d" by
// order alone.
TEST(ContentFolderTest, FindTakesTheFirstFolderHoldingTheMarker) {
    TestSupport::TempFolder work;
    const fs::path empty = work.Path() / "empty";
    const fs::path first = work.Path() / "first";
    const fs::path second = work.Path() / "second";
    fs::create_directories(empty);
    TestSupport::WriteFile(first / "scenes/Main.json", "{}");
    TestSupport::WriteFile(second / "scenes/Main.json", "{}");
    const std::vector<Candidate> candidates = {
        {work.Path() / "missing", "a"}, {empty, "b"}, {first, "c"}, {second, "d"}};
    std::string error;
    const auto found = Engine::ContentFolder::Find(candidates, "scenes/Main.json", cPlaces, error);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(found->folder, first);
    EXPECT_EQ(found->origin, "c");
}

// A missing folder and one lacking the marker are reported alike, each with its path and origin.
// The message also names the marker and both ways to override the search, so the user can act on
// it, and it stays on one line for the log.
TEST(ContentFolderTest, NoFolderFoundIsOneErrorNamingEveryPlaceTried) {
    TestSupport::TempFolder work;
    fs::create_directories(work.Path() / "empty");
    const std::vector<Candidate> candidates = {{work.Path() / "missing", "beside the executable"},
                                               {work.Path() / "empty", "source tree"}};
    std::string error;
    EXPECT_FALSE(Engine::ContentFolder::Find(candidates, "scenes/Main.json", cPlaces, error));
    EXPECT_NE(error.find(fmt::format("'{}' (beside the executable)", (work.Path() / "missing").string())), std::string::npos)
        << error;
    EXPECT_NE(error.find(fmt::format("'{}' (source tree)", (work.Path() / "empty").string())), std::string::npos) << error;
    EXPECT_NE(error.find("scenes/Main.json"), std::string::npos) << error;
    EXPECT_NE(error.find("--content-dir"), std::string::npos) << error;
    EXPECT_NE(error.find("SAMPLE_CONTENT_DIR"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// This one reads the real source tree, so moving or renaming scenes/Main.json breaks it. The
// braces pass the single candidate as a pointer and a length.
TEST(ContentFolderTest, TheSourceTreeHoldsTheGame) {
    std::string error;
    const Candidate source{Engine::ContentFolder::SourceTree(), "source tree"};
    EXPECT_TRUE(Engine::ContentFolder::Find({&source, 1}, "scenes/Main.json", cPlaces, error)) << error;
}

} // namespace
