// End to end: the built weldrun binary plays the first level headless to its end. A script taps
// the start button and holds a slight drag to the right, so the character collects notes, welds
// and reaches the final section; there the final welds pay the run's gems out as money, the
// character stops, the level is won and reported, and the next tap leaves the upgrade panel of the
// level end for the win panel.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using nlohmann::json;

struct FinalRun {
    const char* name;
    json remote;        // remote-config.json; empty: the shipped defaults
    const char* regime; // the pay-out the final runs
    int variant;
};

class FinalRunTest : public ::testing::Test {
protected:
    TestSupport::GameRun Play(const json& remote) {
        std::filesystem::remove_all(mWork.Path() / "data");
        if (!remote.empty()) TestSupport::WriteFile(mWork.Path() / "data" / "remote-config.json", remote.dump());
        const auto script = std::filesystem::path(WELDRUN_TEST_DIR) / "e2e/scripts/final_run.json";
        return TestSupport::RunWeldrun(mWork.Path(), 2700, mWork.Path() / "data", "--script '" + script.string() + "'");
    }
    std::string Analytics() { return TestSupport::ReadFile(mWork.Path() / "data" / "analytics.jsonl"); }
    TestSupport::TempFolder mWork;
};

TEST_F(FinalRunTest, TheFirstLevelRunsToItsEndAndPaysTheWeldedGemsAsMoney) {
    const FinalRun runs[] = {
        {"shipped defaults: the zipper, counted down", json::object(), "countDown", 2},
        {"the plain deck, trickled",
         {{"LevelEnding", json{{"LvlEnding", 0}}.dump()}, {"EnableFakeFinal", false}},
         "trickle",
         0},
    };
    for (const FinalRun& run : runs) {
        SCOPED_TRACE(run.name);
        const TestSupport::GameRun game = Play(run.remote);
        ASSERT_EQ(game.exitCode, 0) << game.log;
        for (const std::string& line : game.LogLines("[error] "))
            EXPECT_EQ(line.find("Final"), std::string::npos) << line;

        const json& final = game.dump["final"];
        EXPECT_EQ(final["variant"], run.variant) << final;
        EXPECT_EQ(final["regime"], run.regime) << final;
        EXPECT_TRUE(final["lastFinalStarted"].get<bool>()) << final;
        EXPECT_TRUE(final["characterStopped"].get<bool>()) << final;
        EXPECT_EQ(game.dump["character"]["state"], "FinishFinal");
        EXPECT_GT(game.dump["character"]["position"][2].get<float>(), 206.0f) << "stopped on the final deck";

        const float gems = final["currentGem"].get<float>();
        EXPECT_GT(gems, 0.0f) << "the seam was welded on the way";
        EXPECT_LE(final["earnGem"].get<float>(), 0.0f) << "the pile ran out";
        const int credited = final["credited"].get<int>();
        if (std::string(run.regime) == "countDown")
            EXPECT_EQ(credited, static_cast<int>(gems)) << "the whole pile at the stop";
        else
            EXPECT_GE(credited, static_cast<int>(gems)) << "near steps pay whole units";
        EXPECT_EQ(game.dump["upgrades"]["money"], credited) << "a fresh save holds only the final's money";

        EXPECT_EQ(game.dump["level"]["state"], "Won");
        EXPECT_EQ(game.dump["panels"], json::array({"WinPanel"}));
        EXPECT_TRUE(game.dump["win"]["open"].get<bool>());
        EXPECT_NE(Analytics().find(R"("name":"LevelCompleted","level":1)"), std::string::npos) << Analytics();
        EXPECT_GT(game.dump["flag"]["best"].get<float>(), 0.0f) << "the flag measured the run";
    }
}

} // namespace
