// A level file that lacks one of the level's services is refused when its instance is built: the
// game names the service and the file, and plays the first level instead, never crashing. A main
// scene that lacks one of its services does not start: exit 1 and a message, never a crash.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Removes every component of the given type from a level object and its children.
void RemoveComponent(json& object, const std::string& type) {
    if (object.contains("components")) {
        json& components = object["components"];
        // Erasing returns the iterator to the component after the removed one, so the loop
        // advances only when it keeps an entry; advancing after an erase would skip a neighbour. A
        // component without a "type" compares as an empty string and stays.
        for (auto it = components.begin(); it != components.end();)
            it = it->value("type", "") == type ? components.erase(it) : it + 1;
    }
    // The whole subtree is searched, so a service is gone wherever it sits and however often it
    // occurs.
    if (object.contains("children"))
        for (json& child : object["children"]) RemoveComponent(child, type);
}

// Each round removes one service from a copy of level 2, puts that copy first in the level order
// through the remote config and runs the binary on it. The run must still exit with 0 and be
// playing.
TEST(LevelServicesTest, ALevelWithoutAnyOneOfItsServicesFallsBackToTheFirstLevel) {
    TestSupport::TempFolder work;
    const fs::path content = work.Path() / "content";
    // The test writes into the content folder, so it works on a copy and leaves the real content
    // as it is.
    fs::copy(WELDRUN_CONTENT_DIR, content, fs::copy_options::recursive);
    const json level = json::parse(TestSupport::ReadFile(content / "levels/2.json"));
    const std::string version =
        json::parse(TestSupport::ReadFile(content / "settings/GeneralGameSettings.json")).at("Version");

    // These must equal the "type" strings in the level file exactly, since removal goes by plain
    // comparison.
    const char* const services[] = {
        "Level",           "InGameLoaderManager",    "InGameReadyToPlayManager", "InGameSaveSystemManager",
        "InGameMoneyManager", "InGameCollectMoneyManager", "InGameTutorialManager", "InGameTouchManager",
        "InGameWeldManager", "InGameCharacterManager", "InGameUIManager",        "InGameShowTextManager",
        "InGameScoreBoardManager", "InGameClampManager", "InGameCameraManagers",  "InGameGateManager",
        "InGameFinalManager"};
    int asset = 900;
    // A std::string rather than a char pointer, because "data-" + service below needs one.
    for (const std::string service : services) {
        SCOPED_TRACE(service);
        // Counted up before use, so the 17 services get assets 901 to 917, each with its own level
        // file.
        ++asset;
        // Starts from the intact level again, so exactly one service is missing in each round.
        json broken = level;
        RemoveComponent(broken, service);
        // Without this check a renamed service would leave the level whole and the round would
        // test nothing.
        ASSERT_NE(broken, level) << "level 2 has no " << service << " to remove";
        TestSupport::WriteFile(content / fmt::format("levels/{}.json", asset), broken.dump());
        // The first level of the order is the broken one.
        const json order = {{"LevelOrder",
                             {{{"Version", version}, {"LvlOrder", std::to_string(asset)}, {"LvlOrderAfterFinish", "1"}}}}};
        const fs::path remote = work.Path() / "remote.json";
        // The order is dumped to text first: the remote config holds it as a JSON string, not as a
        // nested object.
        TestSupport::WriteFile(remote, json{{"LevelOrder2", order.dump()}}.dump());

        // A data folder per service keeps one round's save out of the next.
        const fs::path data = work.Path() / ("data-" + service);
        const TestSupport::GameRun run = TestSupport::RunWeldrun(
            work.Path(), 120, data,
            fmt::format("--content-dir '{}' --remote-config '{}'", content.string(), remote.string()));
        ASSERT_EQ(run.exitCode, 0) << run.log;
        ASSERT_TRUE(run.dump.is_object()) << run.log;
        EXPECT_EQ(run.dump["level"]["state"], "Playing") << run.log;
        // For the first service this reads "level asset 901 could not be loaded
        // (.../levels/901.json has no Level service); loading level asset 1 instead".
        const std::string expected =
            fmt::format("level asset {} could not be loaded ({} has no {} service); loading level asset 1 instead", asset,
                        (content / fmt::format("levels/{}.json", asset)).string(), service);
        EXPECT_NE(run.log.find(expected), std::string::npos) << run.log;
    }
}

TEST(LevelServicesTest, AMainSceneWithoutOneOfItsServicesExitsWithOneAndSaysWhich) {
    TestSupport::TempFolder work;
    const fs::path content = work.Path() / "content";
    fs::copy(WELDRUN_CONTENT_DIR, content, fs::copy_options::recursive);
    json scene = json::parse(TestSupport::ReadFile(content / "scenes/Main.json"));
    // Only the main scene is changed here; the levels keep their services, so the stop can only
    // come from the scene.
    RemoveComponent(scene, "GameManager");
    TestSupport::WriteFile(content / "scenes/Main.json", scene.dump());

    const TestSupport::GameRun run =
        TestSupport::RunWeldrun(work.Path(), 60, work.Path() / "data", fmt::format("--content-dir '{}'", content.string()));
    EXPECT_EQ(run.exitCode, 1) << run.log;
    EXPECT_NE(run.log.find(fmt::format("[error] the main scene cannot be built: {} has no GameManager service; the "
                                       "game cannot start",
                                       (content / "scenes/Main.json").string())),
              std::string::npos)
        << run.log;
    EXPECT_TRUE(run.dump.is_null()) << "a start that stopped dumps no state";
}

} // namespace
