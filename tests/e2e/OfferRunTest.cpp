// End to end: the built weldrun binary starts levels that the default offer list gives offers,
// the script takes them by watching the video, and the grants are read back from the save file,
// the analytics log and the state dump.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Level 2 of the default list starts with a Golden offer: two Rate levels and three Power levels.
constexpr const char* cTakeTheStartOffer = R"({ "actions": [
    { "at": 0.5, "command": "level", "argument": "2" },
    { "at": 3.0, "tap": "SpecialOfferPanelClaim" },
    { "at": 4.5, "ad": "finished" } ] })";

// Level 4 starts with a better welder: taken, the offer's own start button begins the run.
constexpr const char* cTakeTheBetterWelder = R"({ "actions": [
    { "at": 0.5, "command": "level", "argument": "4" },
    { "at": 3.0, "tap": "BetterWelderPanelClaim" },
    { "at": 4.5, "ad": "finished" },
    { "at": 5.5, "tap": "OfferStartButton" } ] })";

class OfferRunTest : public ::testing::Test {
protected:
    TestSupport::GameRun Play(const char* script, int frames) {
        const auto file = mWork.Path() / "offers.json";
        TestSupport::WriteFile(file, script);
        std::filesystem::remove_all(Data());
        return TestSupport::RunWeldrun(mWork.Path(), frames, Data(), "--script '" + file.string() + "'");
    }
    std::filesystem::path Data() const { return mWork.Path() / "data"; }

    // The saved value of a key in one of the save store's lists ("ID", "SD", ...).
    json Saved(const std::string& list, const std::string& key) {
        return TestSupport::SavedValue(TestSupport::StoredSaveStore(Data()), list, key);
    }
    std::vector<json> Events(const std::string& name) {
        std::vector<json> found;
        std::ifstream in(Data() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            json report = json::parse(line);
            if (report["kind"] == "event" && report["name"] == name) found.push_back(std::move(report));
        }
        return found;
    }
    static bool Open(const json& dump, const std::string& panel) {
        for (const json& name : dump["panels"])
            if (name == panel) return true;
        return false;
    }

    TestSupport::TempFolder mWork;
};

TEST_F(OfferRunTest, AStartOfferFromTheDefaultListIsTakenWithAVideoAndSaved) {
    const TestSupport::GameRun run = Play(cTakeTheStartOffer, 360);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.LogLines("[error] ").empty()) << run.log;

    const json& offers = run.dump["offers"];
    EXPECT_EQ(offers["shown"]["Start"]["prize"], "Golden") << offers;
    EXPECT_EQ(offers["shown"]["Start"]["level"], 2);
    EXPECT_TRUE(offers["openPanels"].empty()) << "the panel closed after the grant";
    const json& grant = offers["lastGrant"];
    EXPECT_EQ(grant["moment"], "Start") << grant;
    EXPECT_EQ(grant["prize"], "Golden");
    EXPECT_EQ(grant["fromVideo"], true);
    EXPECT_TRUE(Open(run.dump, "UpgradeUIPanelForBegining")) << run.dump["panels"];

    EXPECT_EQ(Saved("ID", "MainOfferType"), 1) << "Golden is equipped";
    EXPECT_EQ(Saved("ID", "Rate"), 2);
    EXPECT_EQ(Saved("ID", "Power"), 3);
    const json skins = json::parse(Saved("SD", "SkinData").get<std::string>());
    bool golden = false;
    for (const json& skin : skins["SkinDataList"])
        if (skin["SkinType"] == 1) golden = skin["Bought"].get<bool>();
    EXPECT_TRUE(golden) << skins;

    const std::vector<json> asked = Events("rw_ad_Goldenpopup");
    const std::vector<json> claimed = Events("rw_ad_Goldenpopup_claimed");
    ASSERT_EQ(asked.size(), 1u);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0]["level"], 2);
    EXPECT_LT(asked[0]["time"].get<double>(), claimed[0]["time"].get<double>());
}

TEST_F(OfferRunTest, ABetterWelderIsUsedForTheRunAndItsStartButtonBeginsIt) {
    const TestSupport::GameRun run = Play(cTakeTheBetterWelder, 420);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_TRUE(run.LogLines("[error] ").empty()) << run.log;

    const json& offers = run.dump["offers"];
    EXPECT_EQ(offers["shown"]["StartWithBetterWelder"]["welder"], "WM7") << offers;
    EXPECT_EQ(offers["lastGrant"]["welder"], "WM7") << offers;
    EXPECT_EQ(run.dump["character"]["weldMachine"], 6) << run.dump["character"];
    EXPECT_EQ(run.dump["character"]["started"], true) << "the offer's start button began the run";
    EXPECT_GT(run.dump["character"]["position"][2].get<float>(), 0.0f) << run.dump["character"];
    EXPECT_FALSE(Open(run.dump, "UpgradeUIPanelForBegining")) << run.dump["panels"];
    EXPECT_EQ(Saved("ID", "Power"), 0) << "the welder lasts for this run only";
    EXPECT_EQ(Events("rw_ad_upToBetterGunWM7_claimed").size(), 1u);
}

} // namespace
