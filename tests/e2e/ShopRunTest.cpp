// End to end: on the start screen of a new game the player opens the shop with its button,
// unlocks the Ruby skin, takes it off and puts it on again, and closes the shop; the next launch on the same data
// folder reads the skin back and the first weld section lays Ruby balls. The built weldrun binary runs headless; the
// test reads its state dump, log and stored preferences.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using nlohmann::json;

// Taps on the start screen; the level is up well before 1.5 s.
constexpr const char* cOpenShop = R"({ "actions": [
    { "at": 1.5, "tap": "ShopButton" },
    { "at": 1.7, "tap": "RubyTile" } ] })";
// Unlocking equips at once; then off and on again with the other two buttons.
constexpr const char* cUnlockRuby = R"({ "actions": [
    { "at": 1.5, "tap": "ShopButton" },
    { "at": 1.7, "tap": "RubyTile" },
    { "at": 1.9, "tap": "ShopUnlockButton" },
    { "at": 2.1, "tap": "ShopUnequipButton" },
    { "at": 2.3, "tap": "ShopEquipButton" },
    { "at": 2.5, "tap": "ShopCloseButton" } ] })";
// Starts the run and holds the character at the right-hand limit, so the weld hand welds beside
// the first seam (every weld, hit or miss, lays a ball).
constexpr const char* cPlayToTheFirstSection = R"({ "actions": [
    { "at": 1.5, "tap": "StartButton" },
    { "at": 1.7, "drag": { "finger": 0, "from": [540, 600], "to": [560, 600], "duration": 1.0 } } ] })";

class ShopRunTest : public ::testing::Test {
protected:
    TestSupport::GameRun Play(int frames, const char* script) {
        const auto file = mWork.Path() / "script.json";
        TestSupport::WriteFile(file, script);
        return TestSupport::RunWeldrun(mWork.Path(), frames, mWork.Path() / "data", "--script '" + file.string() + "'");
    }
    // The save store as the binary left it in the stored preferences.
    json StoredSave() {
        return TestSupport::StoredSaveStore(mWork.Path() / "data");
    }
    static json SavedValue(const json& save, const std::string& list, const std::string& key) {
        return TestSupport::SavedValue(save, list, key);
    }
    static bool IsOpen(const TestSupport::GameRun& run, const std::string& panel) {
        const json& panels = run.dump["panels"];
        return std::find(panels.begin(), panels.end(), panel) != panels.end();
    }

    TestSupport::TempFolder mWork;
};

TEST_F(ShopRunTest, TheShopButtonOpensTheSkinTabOverTheShowcase) {
    const TestSupport::GameRun run = Play(120, cOpenShop);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.LogLines("[error] ").empty()) << run.log;
    const json& shop = run.dump["shop"];
    EXPECT_EQ(shop["open"], true) << shop;
    EXPECT_EQ(shop["camera"], true);
    EXPECT_EQ(shop["tab"], "Skin");
    EXPECT_EQ(shop["selected"], "Ruby");
    EXPECT_EQ(shop["action"], "reward") << "a new player has Ruby locked";
    EXPECT_EQ(shop["showcase"], json::array({"Ruby"}));
    EXPECT_EQ(shop["owned"], json::array());
    EXPECT_EQ(shop["equipped"], "Normal");
    EXPECT_TRUE(IsOpen(run, "ShopPanel")) << run.dump["panels"];
    EXPECT_FALSE(IsOpen(run, "UpgradeUIPanelForBegining")) << "hidden under the shop";
}

TEST_F(ShopRunTest, AnUnlockedSkinIsWornAfterARestartAndTheWeldBallsUseIt) {
    const TestSupport::GameRun shopping = Play(150, cUnlockRuby);
    ASSERT_EQ(shopping.exitCode, 0) << shopping.log;
    EXPECT_TRUE(shopping.LogLines("[error] ").empty()) << shopping.log;
    const json& shop = shopping.dump["shop"];
    EXPECT_EQ(shop["open"], false) << shop;
    EXPECT_EQ(shop["tab"], "Empty");
    EXPECT_EQ(shop["owned"], json::array({"Ruby"}));
    EXPECT_EQ(shop["equipped"], "Ruby");
    EXPECT_TRUE(IsOpen(shopping, "UpgradeUIPanelForBegining")) << "back on the start screen";
    EXPECT_EQ(shopping.dump["weld"]["material"], "Ruby");

    const json save = StoredSave();
    EXPECT_EQ(SavedValue(save, "ID", "MainOfferType"), 3);
    const json skins = json::parse(SavedValue(save, "SD", "SkinData").get<std::string>());
    ASSERT_EQ(skins["SkinDataList"].size(), 8u) << skins;
    for (const json& entry : skins["SkinDataList"])
        EXPECT_EQ(entry["Bought"], entry["SkinType"] == 3) << entry;

    const TestSupport::GameRun welding = Play(800, cPlayToTheFirstSection);
    ASSERT_EQ(welding.exitCode, 0) << welding.log;
    EXPECT_TRUE(welding.LogLines("[error] ").empty()) << welding.log;
    EXPECT_EQ(welding.dump["shop"]["equipped"], "Ruby");
    EXPECT_EQ(welding.dump["shop"]["owned"], json::array({"Ruby"}));
    ASSERT_EQ(welding.dump["character"]["state"], "Weld") << welding.dump["character"];
    const json& balls = welding.dump["weld"]["activeBalls"];
    EXPECT_GT(balls["Ruby"].get<int>(), 0) << balls;
    EXPECT_EQ(balls["Normal"], 0) << balls;
}

} // namespace
