// End to end: the built weldrun binary plays the first shipped level headless. A script taps the
// start button and holds a drag to the right; the character collects notes on its way, feeds the
// gates' right-hand sub-gate, and reaches the weld gate, which hands the view to the weld camera.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

TEST(RunLevelTest, AScriptedDragCollectsNotesFeedsAGateAndReachesTheWeldSection) {
    TestSupport::TempFolder work;
    const auto script = work.Path() / "run.json";
    TestSupport::WriteFile(script, R"({ "actions": [
        { "at": 1.5, "tap": "StartButton" },
        { "at": 1.7, "drag": { "finger": 0, "from": [540, 600], "to": [940, 600], "duration": 4.0 } } ] })");
    const TestSupport::GameRun run =
        TestSupport::RunWeldrun(work.Path(), 900, work.Path() / "data", "--script '" + script.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_TRUE(run.dump.is_object()) << run.log;
    EXPECT_TRUE(run.LogLines("[error] ").empty()) << run.log;

    const json& character = run.dump["character"];
    EXPECT_EQ(character["started"], true);
    EXPECT_NEAR(character["position"][0].get<float>(), 2.0f, 1e-3f) << "the drag right holds the character at its limit";
    EXPECT_EQ(character["state"], "Weld") << "the weld gate switched the character to welding";
    EXPECT_EQ(run.dump["camera"]["live"], "WeldCamera");

    // The rightmost sub-gate of each stat gate is Accuracy: the carried notes went there.
    const json& gates = run.dump["gates"];
    EXPECT_GT(gates["investments"]["Accuracy"].get<int>(), 0) << gates;
    EXPECT_GT(gates["levels"]["Accuracy"].get<int>(), 0) << gates;
    EXPECT_EQ(gates["levels"]["Power"], 0) << "nothing went to the other side";
}

} // namespace
