// End to end: the built weldrun binary ends the first level as won ("win" debug command) with no
// final box hit, so the level end passes through the ending upgrade view to the win panel. There
// the player either waits for the late collect button or claims the gauge's amount with a
// rewarded ad; either way the next level follows, and the balance and the reports are on disk.
#include "support/AnalyticsReports.h"
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

class LevelEndTest : public ::testing::Test {
protected:
    TestSupport::GameRun Play(const std::string& script, int frames) {
        const auto file = mWork.Path() / "level-end.json";
        TestSupport::WriteFile(file, script);
        std::filesystem::remove_all(Data());
        return TestSupport::RunWeldrun(mWork.Path(), frames, Data(), "--script '" + file.string() + "'");
    }
    std::filesystem::path Data() const { return mWork.Path() / "data"; }
    // The save store as the stored preferences hold it.
    json SavedStore() const {
        return TestSupport::StoredSaveStore(Data());
    }
    static json Saved(const json& store, const std::string& table, const std::string& key) {
        return TestSupport::SavedValue(store, table, key);
    }
    std::vector<json> Reports(const std::string& name) const {
        return TestSupport::PelinorReports(Data() / "analytics.jsonl", name);
    }
    static json Param(const json& report, const std::string& key) {
        return TestSupport::ReportParam(report, key);
    }
    // Error lines about the level end's own objects (taps on them, its services and panels).
    static std::vector<std::string> LevelEndErrors(const TestSupport::GameRun& run) {
        std::vector<std::string> found;
        for (const std::string& line : run.LogLines("[error] "))
            for (const char* word : {"LoseIt", "Claim", "Chest", "WinPanel", "NextButton", "Needle"})
                if (line.find(word) != std::string::npos) {
                    found.push_back(line);
                    break;
                }
        return found;
    }
    TestSupport::TempFolder mWork;
};

// Won at 1 s; the ending view's next button at 1.5 s shows the win panel, whose picture fills
// for 1 s; the collect button comes 3 s later and is tapped at 6 s.
TEST_F(LevelEndTest, TheLateCollectButtonLeadsToTheNextLevelWithTheBalanceSaved) {
    const TestSupport::GameRun run = Play(R"({ "actions": [
        { "at": 0.5, "command": "money", "argument": "250" },
        { "at": 1.0, "command": "win" },
        { "at": 1.5, "tap": "NextButton" },
        { "at": 5.4, "tap": "LoseItButton" },
        { "at": 6.0, "tap": "LoseItButton" } ] })",
                                          540);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(LevelEndErrors(run).size(), 1u) << run.log;
    EXPECT_EQ(run.log.find("UI tap on 'LoseItButton'") != std::string::npos, true)
        << "at 5.4 s the collect button is not shown yet";

    EXPECT_EQ(run.dump["level"]["level"], 2) << run.dump["level"];
    EXPECT_EQ(run.dump["win"]["open"], false);
    EXPECT_EQ(run.dump["win"]["loseItShown"], false);
    const json store = SavedStore();
    EXPECT_EQ(Saved(store, "ID", "Level"), 2);
    EXPECT_EQ(Saved(store, "ID", "Money"), 250) << "a run without welds earns nothing on top";
    EXPECT_EQ(Saved(store, "FD", "ClaimOffer"), 0.25) << "level 1 fills the first quarter";

    const std::vector<json> collect = Reports("no_thanks_button");
    ASSERT_EQ(collect.size(), 1u);
    EXPECT_EQ(collect[0]["kind"], "transaction");
    EXPECT_EQ(Param(collect[0], "amount")["long"], 0);
    EXPECT_EQ(Param(collect[0], "finalAmount")["long"], 250);
    EXPECT_EQ(Reports("NoThanksWinButton").size(), 1u);
    EXPECT_TRUE(Reports("rw_ad_claimbutton").empty());
}

TEST_F(LevelEndTest, AClaimWatchedToTheEndLeadsToTheNextLevel) {
    // A run that welded 40 gems: a run without gems is offered no claim.
    const TestSupport::GameRun run = Play(R"({ "actions": [
        { "at": 1.0, "command": "win", "argument": "40" },
        { "at": 1.5, "tap": "NextButton" },
        { "at": 3.0, "tap": "ClaimButton" },
        { "at": 4.0, "ad": "finished" } ] })",
                                          360);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(LevelEndErrors(run).empty()) << run.log;
    EXPECT_EQ(run.dump["level"]["level"], 2) << run.dump["level"];
    EXPECT_EQ(Saved(SavedStore(), "ID", "Level"), 2);
    EXPECT_EQ(Reports("rw_ad_claimbutton").size(), 1u);
    EXPECT_EQ(Reports("rw_ad_claimbutton_claimed").size(), 1u);
    const std::vector<json> claim = Reports("claim_ad_button");
    ASSERT_EQ(claim.size(), 1u);
    EXPECT_GE(Param(claim[0], "amount")["long"], 80) << "40 gems times the needle's multiplier, at least 2";
    EXPECT_TRUE(Reports("no_thanks_button").empty());
}

// The "chest" debug command wins the run with final box 1 hit: a finger held on the screen
// opens the chest, the free pick (chest 2) holds the box's third gift, 100 money; lose-it hands
// over to the win panel, whose late collect button leads on to the next level.
TEST_F(LevelEndTest, AChestOpenedByHoldingPaysItsFreeGiftBeforeTheWinPanel) {
    const TestSupport::GameRun run = Play(R"({ "actions": [
        { "at": 0.8, "tap": "StartButton" },
        { "at": 1.0, "command": "chest", "argument": "1" },
        { "at": 1.5, "touch": { "finger": 0, "phase": "began", "x": 540, "y": 1300 } },
        { "at": 4.0, "touch": { "finger": 0, "phase": "ended", "x": 540, "y": 1300 } },
        { "at": 5.5, "tap": "SmallChest2" },
        { "at": 11.0, "tap": "ChestLoseItButton" },
        { "at": 15.5, "tap": "LoseItButton" } ] })",
                                          1020);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(LevelEndErrors(run).empty()) << run.log;
    EXPECT_EQ(run.dump["level"]["level"], 2) << run.dump["level"];
    EXPECT_EQ(run.dump["chest"]["state"], "Idle") << run.dump["chest"];
    EXPECT_EQ(run.dump["chest"]["cameraShown"], false);
    for (const json& chest : run.dump["chest"]["chests"])
        EXPECT_EQ(chest["isTaken"], false) << "the scene was reset";
    const std::vector<json> gift = Reports("chest_gem");
    ASSERT_EQ(gift.size(), 2u) << "the transaction and the event";
    EXPECT_EQ(Param(gift[0], "amount")["long"], 100);
    const std::vector<json> collect = Reports("no_thanks_button");
    ASSERT_EQ(collect.size(), 1u);
    EXPECT_EQ(Saved(SavedStore(), "ID", "Money"),
              Param(gift[0], "finalAmount")["long"].get<int>() + Param(collect[0], "amount")["long"].get<int>());
}

} // namespace
