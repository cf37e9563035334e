// End to end: the built weldrun binary, run headless with input scripts; the tests read its
// state dump, its stored preferences and its log.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using TestSupport::GameRun;
using TestSupport::ReadFile;
using TestSupport::WriteFile;

// Each test gets a new fixture and so an empty work folder, while runs within one test share its
// data folder. That sharing lets a second RunGame act as a restart.
class HeadlessRunTest : public ::testing::Test {
protected:
    // Runs the game headless for `frames` frames on the test's data folder.
    GameRun RunGame(int frames, const std::string& script = {}, const fs::path& remoteConfig = {},
                    const std::string& flags = {}) {
        std::string extra = flags;
        if (!script.empty()) extra += " --script '" + (fs::path(WELDRUN_TEST_DIR) / "e2e/scripts" / script).string() + "'";
        if (!remoteConfig.empty()) extra += " --remote-config '" + remoteConfig.string() + "'";
        return TestSupport::RunWeldrun(mWork.Path(), frames, Data(), extra);
    }
    fs::path Data() const { return mWork.Path() / "data"; }
    // The save store as the game left it in its stored preferences.
    json StoredSave() const {
        // The save is JSON text held as a string inside the preferences JSON, so it takes two
        // parses. A missing "Save" or torn text throws and fails the test.
        const json preferences = json::parse(ReadFile(Data() / "preferences.json"));
        return json::parse(preferences.at("Save").get<std::string>());
    }
    static int StoredInt(const json& save, const std::string& key) {
        // The list holds key and value pairs in "K" and "V", and the first match wins. A missing
        // key records a failure and returns -1, so the test carries on to its other checks.
        for (const auto& entry : save.at("ID"))
            if (entry.at("K") == key) return entry.at("V").get<int>();
        ADD_FAILURE() << "no stored " << key;
        return -1;
    }
    static void ExpectPlaying(const GameRun& run, int level, int asset) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with its
        // later checks.
        ASSERT_EQ(run.exitCode, 0) << run.log;
        ASSERT_TRUE(run.dump.is_object()) << "no state dump\n" << run.log;
        EXPECT_EQ(run.dump["level"]["level"], level);
        EXPECT_EQ(run.dump["level"]["asset"], asset);
        EXPECT_EQ(run.dump["level"]["state"], "Playing");
        EXPECT_EQ(run.dump["loadingScreen"], false);
        EXPECT_EQ(run.dump["save"]["int"]["Level"], level);
        EXPECT_EQ(run.dump["save"]["int"]["LevelName"], asset);
        // Other panels may be open too; only these three names are checked, in whatever order they
        // are listed.
        const json& panels = run.dump["panels"];
        EXPECT_NE(std::find(panels.begin(), panels.end(), "CoreInGamePanel"), panels.end()) << panels;
        for (const char* closed : {"FailPanel", "WinPanel"})
            EXPECT_EQ(std::find(panels.begin(), panels.end(), closed), panels.end()) << closed << " still open";
    }

private:
    TestSupport::TempFolder mWork;
};

TEST_F(HeadlessRunTest, PlaysSeveralLevelsWithATappedRetryAndResumesAfterARestart) {
    const GameRun first = RunGame(480, "several_levels_and_retry.json", {}, "--verbose");
    ExpectPlaying(first, 4, 4);
    EXPECT_TRUE(first.LogLines("[error] ").empty()) << first.log;
    // Every level creation traces its level number (a debug line, shown with --verbose): the retry
    // replayed level 3.
    std::vector<std::string> created;
    // Finding no character outside the digits means the line is a bare number. An empty line would
    // pass that search as well, so it is ruled out first.
    for (const std::string& line : first.LogLines("[debug] "))
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) created.push_back(line);
    EXPECT_EQ(created, (std::vector<std::string>{"1", "2", "3", "3", "4"}));
    const json saved = StoredSave();
    EXPECT_EQ(StoredInt(saved, "Level"), 4);
    EXPECT_EQ(StoredInt(saved, "LevelName"), 4);

    // With no script and the data folder untouched, level 4 can only come from what the first run
    // stored.
    const GameRun second = RunGame(120);
    ExpectPlaying(second, 4, 4);
    EXPECT_TRUE(second.LogLines("[error] ").empty()) << second.log;
    EXPECT_EQ(StoredInt(StoredSave(), "Level"), 4);
}

TEST_F(HeadlessRunTest, ARemoteConfigurationFileSetsTheLevelOrder) {
    const fs::path remote = Data().parent_path() / "remote.json";
    // The extra braces make "LevelOrder" an array with one object. The whole text is then stored
    // as a string under "LevelOrder2", so it is JSON within JSON.
    const json order = {{"LevelOrder",
                         {{{"Version", "1.8"}, {"LvlOrder", "5,1,2"}, {"LvlOrderAfterFinish", "4,3"}}}}};
    WriteFile(remote, json{{"LevelOrder2", order.dump()}}.dump());

    const GameRun run = RunGame(300, "jump_and_advance.json", remote);
    // Levels 1 to 3 use up the order 5, 1, 2; from level 4 on the second list repeats as 4, 3, 4,
    // 3, which puts level 7 on asset 3.
    ExpectPlaying(run, 7, 3); // level 6 loads asset 4, level 7 asset 3
    EXPECT_EQ(run.dump["remote"]["levelOrder"], json({5, 1, 2}));
    EXPECT_EQ(run.dump["remote"]["levelOrderAfterFinish"], json({4, 3}));
    EXPECT_TRUE(run.LogLines("[error] ").empty()) << run.log;
}

TEST_F(HeadlessRunTest, ADamagedSaveIsKeptBesideThePreferencesAndTheGameStartsFresh) {
    const std::string damaged = "{\"SD\":[{\"K\":\"Sk";
    // Dumping the cut-off text as a string value keeps the preferences file itself valid, so only
    // the save inside it fails to parse.
    WriteFile(Data() / "preferences.json", json{{"Save", damaged}}.dump());
    const GameRun run = RunGame(120);
    ExpectPlaying(run, 1, 1);

    std::vector<fs::path> copies;
    // The copy's name is known only by its beginning, so the folder is searched; rfind with
    // position 0 tests for a prefix.
    for (const auto& entry : fs::directory_iterator(Data()))
        if (entry.path().filename().string().rfind("Save.damaged-", 0) == 0) copies.push_back(entry.path());
    // This must stop the test on a wrong count, since front() on an empty vector is undefined.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies.front()), damaged);
    const auto errors = run.LogLines("[error] ");
    // The single error line has to name the copy's path, so that the player's old save can be
    // found from the log.
    ASSERT_EQ(errors.size(), 1u) << run.log;
    EXPECT_NE(errors.front().find(copies.front().string()), std::string::npos) << errors.front();
    for (const char* member : {"SD", "FD", "ID", "BD", "V3D", "V2D"}) EXPECT_TRUE(StoredSave().contains(member)) << member;

    // The second start must log no error, which shows that the fresh save replaced the damaged
    // text and reads back whole.
    const GameRun again = RunGame(60);
    ExpectPlaying(again, 1, 1);
    EXPECT_TRUE(again.LogLines("[error] ").empty()) << again.log;
}

} // namespace
