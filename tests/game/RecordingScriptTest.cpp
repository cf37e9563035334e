// The start a recording names: its copies must sit beside it, and a recording that the game
// could not close (it was killed) still loads up to its last whole action.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include "app/InputScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using WeldRun::InputScript;

// The text stops inside the open "actions" array, so each test adds its own actions and decides
// whether the JSON is closed or cut off.
constexpr const char* cHeader = R"({
  "seed": 42,
  "screen": { "width": 540, "height": 960, "dpi": 96 },
  "recording": { "remoteConfig": { "file": "r.json.remote-config.json", "hash": "00" },
                 "preferences": null },
  "actions": [)";

TEST(RecordingScript, ReadsTheStartAndRefusesCopiesOutsideItsFolder) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(std::string(cHeader) + R"(
    { "frame": 3, "command": "quit" } ] })",
                                   "/rec/r.json", script, error))
        << error;
    EXPECT_EQ(script.Seed(), 42);
    EXPECT_EQ(script.ScreenSize().x, 540.0f);
    EXPECT_EQ(script.Dpi(), 96.0f);
    EXPECT_TRUE(script.RecordedStart().present);
    // The recording holds only a file name; the result is that name placed in the folder of the
    // script path "/rec/r.json".
    EXPECT_EQ(script.RecordedStart().remoteConfig, std::filesystem::path("/rec/r.json.remote-config.json"));
    EXPECT_TRUE(script.RecordedStart().preferences.empty());
    EXPECT_EQ(script.LastFrame(), 3);

    // A parent step, an absolute path, a subfolder and an empty name: none is a plain file name
    // beside the recording.
    for (const char* name : {"../secrets.json", "/etc/passwd", "sub/r.json", ""}) {
        SCOPED_TRACE(name);
        std::string text = cHeader;
        // 25 is the length of the name being replaced. If the name in cHeader changes, this count
        // must change with it, or leftover characters would end up in the tested name.
        text.replace(text.find("r.json.remote-config.json"), 25, name);
        EXPECT_FALSE(InputScript::Parse(text + "] }", "/rec/r.json", script, error));
        EXPECT_NE(error.find("remoteConfig.file"), std::string::npos) << error;
    }
    EXPECT_FALSE(InputScript::Parse(R"({ "seed": -1, "actions": [] })", "s.json", script, error));
    EXPECT_FALSE(
        InputScript::Parse(R"({ "screen": { "width": 0, "height": 9 }, "actions": [] })", "s.json", script, error));
}

// The text breaks off inside the key "phase" of the third action, so frame 9 is dropped and frame
// 7 becomes the last.
TEST(RecordingScript, ACutShortRecordingLoadsUpToItsLastWholeAction) {
    TestSupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "r.json";
    TestSupport::WriteFile(file, std::string(cHeader) + R"(
    { "frame": 3, "tap": "StartButton" },
    { "frame": 7, "touch": { "finger": 0, "phase": "began", "x": 1, "y": 2 } },
    { "frame": 9, "touch": { "finger": 0, "pha)");
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(file, script, error)) << error;
    EXPECT_EQ(script.LastFrame(), 7);

    // This script has no "recording" block, so a similar cut makes the load fail.
    TestSupport::WriteFile(file, R"({ "actions": [ { "frame": 3, "tap": "StartButton" },)");
    EXPECT_FALSE(InputScript::Load(file, script, error)) << "a plain script is not mended";
}

} // namespace
