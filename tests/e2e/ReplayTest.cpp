// End to end: the game steps 1/60 s whatever the display does, so one script ends in one state
// (the dump's one-line digest) at any frame time; and a recorded session (--record) replays
// headless (--script) to the same state, from the saved progress and remote configuration it
// began with, copied beside the recording.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;
using TestSupport::GameRun;

// Level 1 played to its win panel: a start tap, steering left and right over the money phase
// and the weld sections, the win panel's button once it can be tapped.
constexpr const char* cSteeredLevel = R"({ "actions": [
    { "at": 1.5, "tap": "StartButton" },
    { "at": 1.7, "drag": { "finger": 0, "from": [540, 600], "to": [760, 600], "duration": 1.5 } },
    { "at": 5.0, "drag": { "finger": 0, "from": [540, 600], "to": [380, 620], "duration": 2.0 } },
    { "at": 9.0, "drag": { "finger": 0, "from": [540, 600], "to": [545, 600], "duration": 26.0 } },
    { "wait": "NextButton", "timeout": 90 },
    { "at": 0.5, "tap": "NextButton" },
    { "at": 3.0, "command": "quit" } ] })";

// A session with a fail, a retry, the shop and an offer: Ruby unlocked in the shop, a run failed
// and retried with some steering, then level 2's start offer taken for a video.
constexpr const char* cFailRetryShopOffer = R"({ "actions": [
    { "wait": "ShopButton", "timeout": 30 },
    { "at": 0.2, "tap": "ShopButton" },
    { "at": 0.4, "tap": "RubyTile" },
    { "at": 0.6, "tap": "ShopUnlockButton" },
    { "at": 1.2, "tap": "ShopCloseButton" },
    { "wait": "StartButton", "timeout": 30 },
    { "at": 0.2, "tap": "StartButton" },
    { "at": 0.4, "drag": { "finger": 0, "from": [540, 600], "to": [700, 600], "duration": 1.5 } },
    { "at": 6.0, "command": "fail" },
    { "wait": "RetryButton", "timeout": 30 },
    { "at": 0.3, "tap": "RetryButton" },
    { "wait": "StartButton", "timeout": 30 },
    { "at": 0.5, "tap": "StartButton" },
    { "at": 0.7, "drag": { "finger": 0, "from": [540, 600], "to": [420, 600], "duration": 1.0 } },
    { "at": 3.0, "command": "level", "argument": "2" },
    { "wait": "SpecialOfferPanelClaim", "timeout": 30 },
    { "at": 0.5, "tap": "SpecialOfferPanelClaim" },
    { "at": 2.0, "ad": "finished" },
    { "at": 3.0, "command": "quit" } ] })";

class ReplayTest : public ::testing::Test {
protected:
    GameRun Run(const std::string& name, const std::string& extra, int frames = 6000) {
        const std::filesystem::path work = mWork.Path() / name;
        std::filesystem::create_directories(work);
        return TestSupport::RunWeldrun(work, frames, work / "data", extra);
    }
    std::filesystem::path Script(const std::string& name, const std::string& text) {
        std::filesystem::path file = mWork.Path() / name;
        TestSupport::WriteFile(file, text);
        return file;
    }
    static std::string SaveText(const std::filesystem::path& dataDir) {
        return json::parse(TestSupport::ReadFile(dataDir / "preferences.json"))["Save"].get<std::string>();
    }
    std::filesystem::path Work(const std::string& name) const { return mWork.Path() / name; }
    // A recording replayed headless in a new data folder, to its end (no --frames).
    GameRun Replay(const std::string& name, const std::filesystem::path& recording, const std::string& extra = {}) {
        const std::filesystem::path work = Work(name);
        std::filesystem::create_directories(work);
        const std::string command = std::string("'") + WELDRUN_BINARY + "' --headless --data-dir '" +
                                    (work / "data").string() + "' --dump-state '" + (work / "dump.json").string() +
                                    "' --script '" + recording.string() + "' " + extra + " > /dev/null 2> '" +
                                    (work / "log.txt").string() + "'";
        GameRun run;
        const int status = std::system(command.c_str());
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.log = TestSupport::ReadFile(work / "log.txt");
        if (std::filesystem::exists(work / "dump.json"))
            run.dump = json::parse(TestSupport::ReadFile(work / "dump.json"));
        return run;
    }

    TestSupport::TempFolder mWork;
};

TEST_F(ReplayTest, OneScriptEndsInOneStateAtAnyFrameTime) {
    const std::string script = "--seed 11 --script '" + Script("level.json", cSteeredLevel).string() + "'";
    const GameRun reference = Run("60", script + " --fixed-dt 0.0166666667");
    ASSERT_EQ(reference.exitCode, 0) << reference.log;
    EXPECT_TRUE(reference.LogLines("[error] ").empty()) << reference.log;
    ASSERT_EQ(reference.dump["level"]["state"], "Won") << reference.dump["digest"];
    const std::string digest = reference.dump["digest"];

    const char* frameTimes[] = {"--fixed-dt 0.0333333333", "--fixed-dt 0.0069444444", "--uneven-dt 7"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(frameTimes[i]);
        const GameRun run = Run("run" + std::to_string(i), script + " " + frameTimes[i]);
        ASSERT_EQ(run.exitCode, 0) << run.log;
        EXPECT_EQ(run.dump["digest"], digest);
        EXPECT_EQ(run.dump["frame"], reference.dump["frame"]);
    }
}

// The digest tells runs apart: other steering ends elsewhere.
TEST_F(ReplayTest, TheDigestChangesWithTheInput) {
    const std::string left = R"({ "actions": [ { "at": 1.5, "tap": "StartButton" },
        { "at": 1.7, "drag": { "finger": 0, "from": [540, 600], "to": [300, 600], "duration": 1.0 } } ] })";
    const std::string right = R"({ "actions": [ { "at": 1.5, "tap": "StartButton" },
        { "at": 1.7, "drag": { "finger": 0, "from": [540, 600], "to": [780, 600], "duration": 1.0 } } ] })";
    const GameRun a = Run("left", "--seed 1 --script '" + Script("left.json", left).string() + "'", 300);
    const GameRun b = Run("right", "--seed 1 --script '" + Script("right.json", right).string() + "'", 300);
    ASSERT_EQ(a.exitCode, 0) << a.log;
    ASSERT_EQ(b.exitCode, 0) << b.log;
    EXPECT_NE(a.dump["digest"], b.dump["digest"]);
}

// A session recorded from saved progress (money earned before it) and a remote
// configuration replays, in a new data folder, to the same dump and the same save store.
TEST_F(ReplayTest, ARecordedSessionWithAFailARetryTheShopAndAnOfferReplaysExactly) {
    const std::filesystem::path session = Work("session");
    const std::string earlier = R"({ "actions": [ { "at": 1.0, "command": "money", "argument": "300" },
        { "at": 1.5, "command": "quit" } ] })";
    ASSERT_EQ(Run("session", "--script '" + Script("earlier.json", earlier).string() + "'").exitCode, 0);
    TestSupport::WriteFile(
        session / "data" / "remote-config.json",
        R"({ "InterstitialOptions": "{\"InterTimerCountDown\": 20, \"InterTimerAfterRewarded\": 20, \"StartLevel\": 9}" })");

    const std::filesystem::path recording = Work("recording.json");
    const GameRun recorded = Run("session", "--script '" + Script("play.json", cFailRetryShopOffer).string() +
                                                "' --record '" + recording.string() + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.log;
    EXPECT_TRUE(recorded.LogLines("[error] ").empty()) << recorded.log;
    EXPECT_EQ(recorded.dump["shop"]["owned"], json::array({"Golden", "Ruby"})) << "the shop and the offer";
    ASSERT_TRUE(std::filesystem::exists(Work("recording.json.preferences.json")));
    ASSERT_TRUE(std::filesystem::exists(Work("recording.json.remote-config.json")));

    // No --frames: a recording runs to its closing quit.
    const std::filesystem::path replayData = Work("replay") / "data";
    const std::string command = std::string("'") + WELDRUN_BINARY + "' --headless --data-dir '" + replayData.string() +
                                "' --dump-state '" + Work("replay.json").string() + "' --script '" +
                                recording.string() + "' > /dev/null 2> '" + Work("replay.log").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << TestSupport::ReadFile(Work("replay.log"));
    json replayed = json::parse(TestSupport::ReadFile(Work("replay.json")));
    EXPECT_EQ(replayed["digest"], recorded.dump["digest"]);
    EXPECT_EQ(SaveText(replayData), SaveText(session / "data"));
    json original = recorded.dump;
    for (json* dump : {&original, &replayed}) {
        dump->erase("analytics"); // its session ids are drawn anew
        dump->erase("memory");    // the process's own figures
    }
    EXPECT_EQ(replayed, original);
}

// The player bot's taps (start, upgrades, the win panel) go through the path the recorder sees,
// beside its dragged thumb: its recorded level replays to the same state.
TEST_F(ReplayTest, TheBotsRecordedSessionReplaysToItsDigest) {
    const std::filesystem::path recording = Work("bot.json");
    const GameRun recorded = Run("bot", "--seed 5 --autoplay 0.5 --levels 1 --record '" + recording.string() + "'", 20000);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.log;
    ASSERT_EQ(recorded.dump["level"]["level"], 2) << "the bot won level 1: " << recorded.dump["digest"];
    const std::string text = TestSupport::ReadFile(recording);
    EXPECT_NE(text.find("\"tap\": \"StartButton\""), std::string::npos) << "the bot's start tap is recorded";

    const GameRun replayed = Replay("bot-replay", recording);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.log;
    EXPECT_EQ(replayed.dump["digest"], recorded.dump["digest"]);
    EXPECT_TRUE(replayed.LogLines("[warning] ").empty()) << replayed.log;
}

// A recording names the build and content that made it: replayed on other content it plays on,
// with one warning naming what differs. Replays without --data-dir leave no folder behind.
TEST_F(ReplayTest, AReplayOnOtherContentWarnsAndLeavesNoTemporaryFolder) {
    const std::filesystem::path content = Work("content");
    std::filesystem::copy(WELDRUN_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    const std::filesystem::path recording = Work("recording.json");
    const std::string play = R"({ "actions": [ { "at": 1.0, "command": "money", "argument": "40" } ] })";
    const std::string contentDir = " --content-dir '" + content.string() + "'";
    ASSERT_EQ(Run("session", "--script '" + Script("play.json", play).string() + "' --record '" + recording.string() +
                                 "'" + contentDir, 120)
                  .exitCode,
              0);
    const std::filesystem::path temporary = Work("tmp");
    std::filesystem::create_directories(temporary);
    const std::string tmpdir = "TMPDIR='" + temporary.string() + "' ";
    const auto replay = [&](const std::string& name, const std::string& extra) {
        const std::string command = tmpdir + "'" + WELDRUN_BINARY + "' --headless --script '" + recording.string() +
                                    "'" + extra + " > /dev/null 2> '" + Work(name).string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << TestSupport::ReadFile(Work(name));
        return TestSupport::ReadFile(Work(name));
    };
    const std::string same = replay("same.log", contentDir);
    EXPECT_EQ(same.find("another build"), std::string::npos) << same;
    EXPECT_NE(same.find("matched the recording at 2 of its 2 checkpoints"), std::string::npos) << same;
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the replay's data folder is removed";

    TestSupport::WriteFile(content / "levels" / "notes.txt", "a designer's note\n");
    const std::string changed = replay("changed.log", contentDir + " --keep-replay-data");
    const size_t warning = changed.find("[warning] the recording was made by another build or content: content ");
    EXPECT_NE(warning, std::string::npos) << changed;
    EXPECT_EQ(changed.find("another build", warning + 60), std::string::npos) << "warned once";
    EXPECT_EQ(changed.find("version"), std::string::npos) << "only the content differs";
    EXPECT_FALSE(std::filesystem::is_empty(temporary)) << "--keep-replay-data keeps it";
}

// A replay never writes over progress it did not start from, and a copy that changed is refused.
TEST_F(ReplayTest, AReplayRefusesAFolderWithOtherProgressAndAChangedCopy) {
    const std::filesystem::path recording = Work("recording.json");
    const std::string play = R"({ "actions": [ { "at": 1.0, "command": "money", "argument": "40" } ] })";
    ASSERT_EQ(Run("session",
                  "--script '" + Script("play.json", play).string() + "' --record '" + recording.string() + "'", 120)
                  .exitCode,
              0);
    const GameRun busy = Run("session", "--script '" + recording.string() + "'");
    EXPECT_EQ(busy.exitCode, 2);
    EXPECT_NE(busy.log.find("holds saved progress of its own"), std::string::npos) << busy.log;

    TestSupport::WriteFile(Work("recording.json.remote-config.json"), "{}\n\n");
    const GameRun changed = Run("fresh", "--script '" + recording.string() + "'");
    EXPECT_EQ(changed.exitCode, 2);
    EXPECT_NE(changed.log.find("has changed since it was recorded"), std::string::npos) << changed.log;
}

} // namespace
