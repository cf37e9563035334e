// End to end: the built weldrun binary plays the first weld section of the first level headless.
// The script holds the character at the right-hand limit through the money phase, so its weld
// hand comes onto the section over the plate beside the seam (misses), then steers left until the
// weld hand is over the seam (x = -0.55 in that section: the character at x = 0). The default
// screen is the canvas's own size, so a pixel is a reference pixel: 218.18 of them at the weld
// steering speed (0.55) are 2 m.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

using nlohmann::json;

constexpr const char* cSteerOntoTheSeam = R"({ "actions": [
    { "at": 1.5, "tap": "StartButton" },
    { "at": 1.7, "drag": { "finger": 0, "from": [540, 600], "to": [940, 600], "duration": 1.0 } },
    { "at": 14.0, "drag": { "finger": 0, "from": [940, 600], "to": [721.8182, 600], "duration": 0.5 } } ] })";

class WeldSectionTest : public ::testing::Test {
protected:
    TestSupport::GameRun Play(int frames) {
        const auto script = mWork.Path() / "weld.json";
        TestSupport::WriteFile(script, cSteerOntoTheSeam);
        std::filesystem::remove_all(mWork.Path() / "data");
        return TestSupport::RunWeldrun(mWork.Path(), frames, mWork.Path() / "data",
                                       "--script '" + script.string() + "'");
    }
    TestSupport::TempFolder mWork;
};

TEST_F(WeldSectionTest, OffTheSeamTheWeldsMissThenOverItTheyPayGemsAndPraise) {
    // 13.3 s: on the section, still beside the seam.
    const TestSupport::GameRun beside = Play(800);
    ASSERT_EQ(beside.exitCode, 0) << beside.log;
    EXPECT_TRUE(beside.LogLines("[error] ").empty()) << beside.log;
    ASSERT_EQ(beside.dump["character"]["state"], "Weld") << beside.dump["character"];
    const json& missed = beside.dump["weld"];
    EXPECT_GT(missed["weldsByTag"]["WrongArea"].get<int>(), 0) << missed;
    EXPECT_EQ(missed["weldsByTag"]["TrueAreaCenter"], 0) << missed;
    EXPECT_EQ(missed["gems"], 0.0);
    EXPECT_EQ(missed["lastText"], "MISSED");
    EXPECT_EQ(missed["gemCounter"], "0") << "the gem counter shows while welding";
    EXPECT_TRUE(missed["moneyIndicator"].is_null()) << "the money indicator hides while welding";
    EXPECT_GT(missed["activeBalls"]["Normal"].get<int>(), 0) << "a fresh save welds plain balls";

    // 18 s: steered onto the seam for the rest of the section.
    const TestSupport::GameRun over = Play(1080);
    ASSERT_EQ(over.exitCode, 0) << over.log;
    EXPECT_TRUE(over.LogLines("[error] ").empty()) << over.log;
    ASSERT_EQ(over.dump["character"]["state"], "Weld") << over.dump["character"];
    EXPECT_NEAR(over.dump["character"]["position"][0].get<float>(), 0.0f, 1e-3f);
    const json& weld = over.dump["weld"];
    const int centre = weld["weldsByTag"]["TrueAreaCenter"].get<int>();
    EXPECT_GE(centre, 8) << weld;
    EXPECT_GE(weld["weldsByTag"]["WrongArea"].get<int>(), missed["weldsByTag"]["WrongArea"].get<int>()) << weld;

    // The notes went to the right-hand sub-gates, so Income and Rate stayed at level 0: every
    // centre weld pays the first Income value, 1.
    ASSERT_EQ(over.dump["gates"]["levels"]["Income"], 0) << over.dump["gates"];
    ASSERT_EQ(over.dump["gates"]["levels"]["Rate"], 0) << over.dump["gates"];
    const float gems = weld["gems"].get<float>();
    EXPECT_FLOAT_EQ(gems, static_cast<float>(centre));
    EXPECT_EQ(weld["gemCounter"], std::to_string(static_cast<int>(std::trunc(gems))));

    const std::set<std::string> praise{"GOOD", "EXCELLENT", "KEEP GOING!", "PERFECT!"};
    EXPECT_TRUE(praise.count(weld["lastText"].get<std::string>())) << weld["lastText"];
    // At most one text a second of welding: the miss, then a few good ones.
    const int texts = weld["textsShown"].get<int>();
    EXPECT_GE(texts, 3);
    EXPECT_LE(texts, 6) << "the section lasts under six seconds";

    // The weld bar beside the road fills with the centre welds.
    const json& bar = over.dump["weldBar"];
    EXPECT_EQ(bar["shown"], true) << bar;
    EXPECT_GT(bar["diamonds"].get<int>(), 0) << bar;
    EXPECT_EQ(bar["text"].get<std::string>().rfind("% ", 0), 0u) << bar;
    EXPECT_EQ(bar["allPercent"], 0.0) << "nothing is counted before the section ends";
}

TEST_F(WeldSectionTest, LeavingTheSectionSendsTheDiamondsAwayAndCountsTheBar) {
    const TestSupport::GameRun after = Play(1200); // 20 s: back in the money phase
    ASSERT_EQ(after.exitCode, 0) << after.log;
    ASSERT_EQ(after.dump["character"]["state"], "Idle") << after.dump["character"];
    const json& bar = after.dump["weldBar"];
    EXPECT_EQ(bar["diamonds"], 0) << bar;
    EXPECT_EQ(bar["shown"], false) << bar;
    // Each diamond counts 2.1 toward the running total.
    const float total = bar["allPercent"].get<float>();
    EXPECT_GT(total, 0.0f) << bar;
    EXPECT_NEAR(std::fmod(total + 1e-3f, 2.1f), 0.0f, 1e-2f) << bar;
    EXPECT_EQ(after.dump["weld"]["gemCounter"], nullptr) << "the gem counter hides in the money phase";
    EXPECT_EQ(after.dump["weld"]["moneyIndicator"].is_string(), true) << "the money indicator is back";
}

} // namespace
