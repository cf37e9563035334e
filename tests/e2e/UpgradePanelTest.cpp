// End to end: a returning player with money in the wallet buys upgrades on the start panel with
// scripted taps (one paid, one free for a rewarded video), then starts the run; the built weldrun
// binary runs headless and the test reads its state dump, stored preferences and analytics log.
#include "support/AnalyticsReports.h"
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

using TestSupport::ReadFile;

class UpgradePanelTest : public ::testing::Test {
protected:
    using Run = TestSupport::GameRun;

    // Runs the game headless for `frames` frames on the test's data folder with an input script.
    Run RunGame(int frames, const json& script) {
        const fs::path scriptFile = mWork.Path() / "script.json";
        std::ofstream(scriptFile, std::ios::trunc) << script.dump(1);
        return TestSupport::RunWeldrun(mWork.Path(), frames, Data(), "--script '" + scriptFile.string() + "'");
    }
    fs::path Data() const { return mWork.Path() / "data"; }
    // The publisher reports of that name, in the order written.
    std::vector<json> Reports(const std::string& name) const {
        return TestSupport::PelinorReports(Data() / "analytics.jsonl", name);
    }
    static json Param(const json& report, const std::string& key) {
        return TestSupport::ReportParam(report, key);
    }
    static bool IsOpen(const Run& run, const std::string& panel) {
        const json& panels = run.dump["panels"];
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }
    static bool HasErrors(const Run& run) { return run.log.find("[error]") != std::string::npos; }

private:
    TestSupport::TempFolder mWork;
};

TEST_F(UpgradePanelTest, BuysAnUpgradeOnTheStartPanelThenStartsTheRun) {
    // A first session earns the money.
    const Run earn = RunGame(180, {{"actions", {{{"at", 1.5}, {"command", "money"}, {"argument", "400"}}}}});
    ASSERT_EQ(earn.exitCode, 0) << earn.log;
    ASSERT_TRUE(IsOpen(earn, "UpgradeUIPanelForBegining")) << earn.dump["panels"];
    const json before = earn.dump["upgrades"];
    EXPECT_EQ(before["money"], 400);
    const int price = before["stats"]["Power"]["price"];
    ASSERT_LE(price, 400);

    // The next session opens on the start panel with the cards drawn for 400.
    const json script = {{"actions",
                          {{{"at", 1.5}, {"tap", "PowerCard"}},
                           // The ad player has a rewarded video loaded a few seconds after start.
                           {{"at", 4.0}, {"tap", "RateFree"}},
                           {{"at", 4.5}, {"ad", "finished"}},
                           {{"at", 5.5}, {"tap", "StartButton"}}}}};
    const Run play = RunGame(420, script);
    ASSERT_EQ(play.exitCode, 0) << play.log;
    EXPECT_FALSE(HasErrors(play)) << play.log;
    const json after = play.dump["upgrades"];
    EXPECT_EQ(after["money"], 400 - price);
    EXPECT_EQ(after["stats"]["Power"]["level"], 1);
    EXPECT_EQ(after["stats"]["Rate"]["level"], 1) << "the free level after the finished video";
    EXPECT_EQ(after["stats"]["Income"]["level"], 0);
    EXPECT_GT(after["stats"]["Power"]["price"].get<int>(), price) << "the next level costs more";
    // The run has started: the start panel is gone, the overlay stays.
    EXPECT_FALSE(IsOpen(play, "UpgradeUIPanelForBegining")) << play.dump["panels"];
    EXPECT_TRUE(IsOpen(play, "CoreInGamePanel"));

    const std::vector<json> bought = Reports("power_button");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(Param(bought[0], "amount")["long"], price);
    EXPECT_EQ(Param(bought[0], "finalAmount")["long"], 400 - price);
    EXPECT_EQ(Reports("rw_ad_weldratebutton").size(), 1u);
    EXPECT_EQ(Reports("rw_ad_weldrate_claimed").size(), 1u);
    ASSERT_EQ(Reports("LevelStarted").size(), 1u);

    // The purchases are saved: a third session reads them back.
    const Run again = RunGame(120, {{"actions", json::array()}});
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(again.dump["upgrades"]["money"], 400 - price);
    EXPECT_EQ(again.dump["upgrades"]["stats"]["Power"]["level"], 1);
    EXPECT_EQ(again.dump["upgrades"]["stats"]["Rate"]["level"], 1);
}

} // namespace
