// The binary's folders: where it finds its content, its log file in the data folder, --version.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;
using TestSupport::GameRun;
using TestSupport::ReadFile;

// Launches the built binary as a child process and judges it from outside, by exit code, log
// lines, state dump and the files it leaves behind. The fixture gives each test its own temporary
// folder, and runs within one test share the data folder beneath it, so a second run meets what
// the first one left. Children inherit the test process's environment, so the destructor clears
// the content variable before it can reach a later test.
class RunFoldersTest : public ::testing::Test {
protected:
    // The environment is changed only between runs of the game, with no other thread running.
    ~RunFoldersTest() override { ::unsetenv("WELDRUN_CONTENT_DIR"); } // NOLINT(concurrency-mt-unsafe)
    GameRun Run(const std::string& extra = {}, int frames = 30) {
        return TestSupport::RunWeldrun(mWork.Path(), frames, Data(), extra);
    }
    fs::path Data() const { return mWork.Path() / "data"; }
    const fs::path& Work() const { return mWork.Path(); }

private:
    TestSupport::TempFolder mWork;
};

// The settings' version with the commit's date, count and hash (newer for every commit), then the revision.
TEST_F(RunFoldersTest, VersionIsTheSettingsVersionWithTheCommitAndTheRevision) {
    // Read from the content rather than written here, so a version bump in the settings needs no
    // change to this test.
    const auto settings =
        nlohmann::json::parse(ReadFile(fs::path(WELDRUN_CONTENT_DIR) / "settings/GeneralGameSettings.json"));
    const fs::path out = Work() / "version.txt";
    const int status = std::system(fmt::format("'{}' --version > '{}'", WELDRUN_BINARY, out.string()).c_str());
    // The result of std::system is a wait status, and WEXITSTATUS means something only once
    // WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string text = ReadFile(out);
    const std::string start = fmt::format("Weld Run {}+git", settings.at("Version").get<std::string>());
    // A search from the back limited to index 0 can match only there, which makes this a prefix
    // test.
    EXPECT_EQ(text.rfind(start, 0), 0u) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(^Weld Run \S+\+git\d{8}\.\d+\.[0-9a-f]+ \(revision [^)]+\)\n$)")))
        << "no commit or revision: " << text;
    EXPECT_EQ(text.substr(text.size() - 2), ")\n") << text;
}

TEST_F(RunFoldersTest, AMissingContentFolderIsOneClearErrorAndAFailedRun) {
    const fs::path missing = Work() / "no-content";
    // The order matters: the option pass runs while the variable is still unset, as only the
    // second pass sets it.
    for (const bool fromEnvironment : {false, true}) {
        std::string extra;
        if (fromEnvironment)
            ::setenv("WELDRUN_CONTENT_DIR", missing.c_str(), 1); // NOLINT(concurrency-mt-unsafe)
        else
            extra = fmt::format("--content-dir '{}'", missing.string());
        const GameRun run = Run(extra);
        EXPECT_EQ(run.exitCode, 1) << run.log;
        const auto errors = run.LogLines("[error] ");
        // Must stop the test on a mismatch, since the lines below index the first error.
        ASSERT_EQ(errors.size(), 1u) << run.log;
        EXPECT_NE(errors[0].find(fmt::format("'{}'", missing.string())), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(fromEnvironment ? "(WELDRUN_CONTENT_DIR)" : "(--content-dir)"), std::string::npos)
            << errors[0];
        EXPECT_TRUE(run.dump.is_null()) << "the game ran without its content";
    }
}

TEST_F(RunFoldersTest, TheCommandLineFolderWinsOverTheEnvironmentAndIsPlayed) {
    // The space in the name also puts the quoting of the path to the test.
    const fs::path copy = Work() / "content copy";
    fs::copy(WELDRUN_CONTENT_DIR, copy, fs::copy_options::recursive);
    ::setenv("WELDRUN_CONTENT_DIR", (Work() / "elsewhere").c_str(), 1); // NOLINT(concurrency-mt-unsafe)
    // The variable now names a folder that was never created, so a successful run shows that the
    // option won.
    const GameRun run = Run(fmt::format("--content-dir '{}'", copy.string()), 120);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const auto lines = run.LogLines("[info] content folder: ");
    ASSERT_EQ(lines.size(), 1u) << run.log;
    EXPECT_EQ(lines[0], copy.string() + " (--content-dir)");
    EXPECT_EQ(run.dump["level"]["state"], "Playing") << run.dump;
}

TEST_F(RunFoldersTest, TheLogGoesToWeldrunLogInTheDataFolderAndTheRunBeforeIsKept) {
    const GameRun first = Run();
    ASSERT_EQ(first.exitCode, 0) << first.log;
    // Read before the second run, which moves this text to weldrun.log.1 and starts a new
    // weldrun.log.
    const std::string firstFile = ReadFile(Data() / "weldrun.log");
    // Every line of the console is in the file, after its time.
    for (const std::string& line : first.LogLines("[info] "))
        EXPECT_NE(firstFile.find(fmt::format("[info] {}\n", line)), std::string::npos) << line << "\n" << firstFile;
    // Keeps the loop above from passing on nothing: with no info lines it would check nothing.
    EXPECT_NE(firstFile.find("[info] content folder: "), std::string::npos) << firstFile;

    const GameRun second = Run({}, 5);
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_EQ(ReadFile(Data() / "weldrun.log.1"), firstFile);
    EXPECT_NE(ReadFile(Data() / "weldrun.log"), firstFile);
}

} // namespace
