// The start a recording names: its copies must sit beside it, and a recording that the game
// could not close (it was killed) still loads up to its last whole action; and the digest tells
// apart what a player sees.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include "app/InputScript.h"
#include "app/StateDigest.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <string>

namespace {

using WeldRun::InputScript;

// Ends inside the open actions array, so each test adds its own actions and either closes the
// brackets or leaves them open like a recording cut short.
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
    // The file name is resolved against the folder of the script's own path, /rec here.
    EXPECT_EQ(script.RecordedStart().remoteConfig, std::filesystem::path("/rec/r.json.remote-config.json"));
    // A null entry is accepted: the start still counts as present, with an empty path for the
    // preferences.
    EXPECT_TRUE(script.RecordedStart().preferences.empty());
    EXPECT_EQ(script.LastFrame(), 3);

    // The copy must be a plain file name: a step up, an absolute path, a subfolder and an empty
    // name are each refused.
    for (const char* name : {"../secrets.json", "/etc/passwd", "sub/r.json", ""}) {
        SCOPED_TRACE(name);
        std::string text = cHeader;
        // 25 is the length of r.json.remote-config.json, so exactly the file name is swapped and
        // the JSON around it stays valid.
        text.replace(text.find("r.json.remote-config.json"), 25, name);
        // With the brackets closed the text is well formed, so the refusal comes from the name, as
        // the error has to say.
        EXPECT_FALSE(InputScript::Parse(text + "] }", "/rec/r.json", script, error));
        EXPECT_NE(error.find("remoteConfig.file"), std::string::npos) << error;
    }
    // Values out of range fail the parse as well: a negative seed, and below it a screen width of
    // zero.
    EXPECT_FALSE(InputScript::Parse(R"({ "seed": -1, "actions": [] })", "s.json", script, error));
    EXPECT_FALSE(
        InputScript::Parse(R"({ "screen": { "width": 0, "height": 9 }, "actions": [] })", "s.json", script, error));
}

TEST(RecordingScript, ACutShortRecordingLoadsUpToItsLastWholeAction) {
    TestSupport::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "r.json";
    // The third action breaks off in the middle of a key. It is dropped, and the action of frame 7
    // becomes the last.
    TestSupport::WriteFile(file, std::string(cHeader) + R"(
    { "frame": 3, "tap": "StartButton" },
    { "frame": 7, "touch": { "finger": 0, "phase": "began", "x": 1, "y": 2 } },
    { "frame": 9, "touch": { "finger": 0, "pha)");
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Load(file, script, error)) << error;
    EXPECT_EQ(script.LastFrame(), 7);

    // Killed just after a flush: the file ends with a whole action, which is kept.
    TestSupport::WriteFile(file, std::string(cHeader) + R"(
    { "frame": 3, "tap": "StartButton" },
    { "frame": 7, "touch": { "finger": 0, "phase": "began", "x": 1, "y": 2 } },
    { "frame": 60, "reached": "level 1" })");
    // The array and the outer object are still open here, but the last action is complete, so
    // nothing may be dropped.
    ASSERT_TRUE(InputScript::Load(file, script, error)) << error;
    EXPECT_EQ(script.LastFrame(), 60) << "the last flushed step";

    // Without a recording block in the text, the open array counts as a plain syntax error.
    TestSupport::WriteFile(file, R"({ "actions": [ { "frame": 3, "tap": "StartButton" },)");
    EXPECT_FALSE(InputScript::Load(file, script, error)) << "a plain script is not mended";
}

// What a player sees tells runs apart: an open panel, the notes carried and the step count each
// change the one-line digest.
TEST(StateDigest, TellsOpenPanelsCarriedNotesAndStepsApart) {
    const nlohmann::json base = {{"level", {{"level", 3}}},  {"upgrades", {{"money", 120}}},
                                 {"weld", {{"gems", 4.0}}},  {"character", {{"position", {0.0, 0.5, 152.3}}}},
                                 {"panels", nlohmann::json::array()}, {"money", {{"stackCount", 0}}},
                                 {"frame", 2400}};
    const std::string digest = WeldRun::StateDigest(base, "save");
    // Gems and position are printed with two decimals, the save text appears only as its hash, an
    // empty panel list reads none, and frame is printed as step.
    EXPECT_EQ(digest, "level 3 money 120 gems 4.00 at 0.00,0.50,152.30 save " + WeldRun::TextHashHex("save") +
                          " panels none notes 0 step 2400");
    EXPECT_EQ(digest.find('\n'), std::string::npos);
    // Each pair is a JSON pointer and its new value. One field is changed at a time on a fresh
    // copy of base, so a differing digest can be put down to that field.
    const std::pair<const char*, nlohmann::json> changes[] = {
        {"/panels", nlohmann::json::array({"WinPanel"})}, {"/money/stackCount", 7}, {"/frame", 2401}};
    for (const auto& [pointer, value] : changes) {
        SCOPED_TRACE(pointer);
        nlohmann::json other = base;
        other[nlohmann::json::json_pointer(pointer)] = value;
        EXPECT_NE(WeldRun::StateDigest(other, "save"), digest);
    }
    nlohmann::json two = base;
    two["panels"] = {"WinPanel", "ShopPanel"};
    // Several open panels are joined by a plus sign in the order of the list.
    EXPECT_NE(WeldRun::StateDigest(two, "save").find("panels WinPanel+ShopPanel notes"), std::string::npos);
}

} // namespace
