// Remote configuration read through the publisher's local file: level order, records, the
// getters' rules, and bad remote data falling back to the default records.
#include "support/GameFixture.h"

#include "gameplay/gates/InGameGateManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Zalt::Core;
using Engine::Log::Level;
using nlohmann::json;

namespace {

// The remote value of a text key: the record's JSON form, as a string.
json Text(const json& record) { return record.dump(); }

// Builds the remote value of the LevelOrder2 key. Each entry must hold three strings: version,
// main order and the order after the finish. For example {"1.8", "5,1,2", "4,6"} plays 5, 1 and 2
// once and then goes round 4 and 6.
json Order2(const std::vector<std::vector<std::string>>& entries) {
    json list = json::array();
    for (const auto& e : entries) list.push_back({{"Version", e[0]}, {"LvlOrder", e[1]}, {"LvlOrderAfterFinish", e[2]}});
    return Text({{"LevelOrder", list}});
}

class RemoteConfigTest : public TestSupport::GameFixture {
protected:
    // Launches with these remote values and runs start-up until the first level plays.
    void BootWith(const json& remote) {
        // The file has to be in place before Boot, because the configuration is read during
        // start-up; a later write would not reach the running game.
        WriteRemoteConfig(remote);
        Boot();
        ASSERT_TRUE(StepUntilPlaying()) << "the game did not reach play";
    }
    RemoteConfigManager& Remote() { return *Service<RemoteConfigManager>(); }
    // Both ends are included, so Assets(1, 7) gives seven numbers.
    std::vector<int> Assets(int fromLevel, int toLevel) {
        std::vector<int> assets;
        for (int level = fromLevel; level <= toLevel; ++level) assets.push_back(Remote().GetLevel(level));
        return assets;
    }
    // Default records the bad-data cases can tell apart from a fresh record.
    void UseKnownDefaults() {
        // The copy comes first, so that the edit below changes the test's own content. The whole
        // function has to run before the boot that reads the defaults.
        UseContentCopy();
        EditContent("remote/RemoteDefaults.json", [](json& d) {
            // The defaults file holds records as nested JSON, unlike the remote file, where the
            // same record is a string made by Text.
            d["LevelOrder2"] = {{"LevelOrder", {{{"Version", "1.8"}, {"LvlOrder", "3,1"}, {"LvlOrderAfterFinish", "2"}}}}};
            // Differs from the LevelOrder2 default above, so a test can tell which of the two
            // records was used: 3,1 and 2 there, 4 and 5 here.
            d["LevelOrder"] = {{"LvlOrder", "4"}, {"LvlOrderAfterFinish", "5"}};
            d["RateUs"] = {{"RateUsLevel", "2,9"}};
            d["InterstitialOptions"] = {{"InterTimerCountDown", 30}, {"InterTimerAfterRewarded", 20}, {"StartLevel", 3}};
            d["FinalChestGemAmount"] = {{"FinalChestGemAmounts", {50, 80, 120, 160, 220}}};
            d["PowerGateStepInterval"] = {{"StepInterval", {2, 3, 4, 5, 6, 7}}};
            d["EnableSounds"] = {{"Enable", true}};
            d["GunUpVertical"] = {{"GunUpVerticalVelocity", 9.0}};
        });
    }
};

struct OrderCase {
    const char* name;
    json remote;
    // Seven levels are enough to pass the end of each main order and see the second list start
    // again.
    std::vector<int> assetsOfLevels1To7;
};

// In the first case levels 1 to 3 take 5, 1 and 2 from the main order. Level 4 starts the second
// list with 4, level 5 gives 6, and level 6 is back at 4.
TEST_F(RemoteConfigTest, LevelOrderMapsLevelNumbersAndCyclesTheAfterFinishList) {
    // Blanks around a number and a leading plus are accepted in the order lists, whereas the
    // version is compared as exact text: neither 1.80 nor 1.8 with a trailing blank counts as 1.8.
    const OrderCase cases[] = {
        {"main order then two looping", {{"LevelOrder2", Order2({{"1.8", "5,1,2", "4,6"}})}}, {5, 1, 2, 4, 6, 4, 6}},
        {"one looping entry", {{"LevelOrder2", Order2({{"1.8", "3", "7"}})}}, {3, 7, 7, 7, 7, 7, 7}},
        {"blanks and a sign around pieces", {{"LevelOrder2", Order2({{"1.8", " 2 , +4", "1, 3 "}})}}, {2, 4, 1, 3, 1, 3, 1}},
        {"the first entry of the version wins",
         {{"LevelOrder2", Order2({{"1.7", "9", "9"}, {"1.8", "4,5", "2"}, {"1.8", "1", "1"}})}},
         {4, 5, 2, 2, 2, 2, 2}},
        {"no entry of this version: the LevelOrder key",
         {{"LevelOrder2", Order2({{"1.7", "9", "9"}, {"1.80", "8", "8"}, {"1.8 ", "7", "7"}})},
          {"LevelOrder", Text({{"LvlOrder", "2,4"}, {"LvlOrderAfterFinish", "3"}})}},
         {2, 4, 3, 3, 3, 3, 3}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The game of the round before has to end first, since a new configuration is only taken
        // up by a new start.
        Shutdown();
        BootWith(c.remote);
        EXPECT_EQ(Assets(1, 7), c.assetsOfLevels1To7);
    }
}

// LevelOrder2 is valid but has no entry for this version, and the remote data has no LevelOrder.
// The fallback is then the default LevelOrder record, 4 and 5, and not the default of LevelOrder2.
TEST_F(RemoteConfigTest, VersionMismatchWithoutARemoteLevelOrderUsesTheDefaultLevelOrderRecord) {
    UseKnownDefaults();
    Engine::Log::Capture log;
    BootWith({{"LevelOrder2", Order2({{"1.7", "9", "9"}})}});
    // Both messages are expected, because LevelOrder2 is tried before the plain LevelOrder.
    EXPECT_TRUE(log.Contains("Level Order2 has been played", Level::Debug));
    EXPECT_TRUE(log.Contains("Level Order has been played", Level::Debug));
    EXPECT_EQ(Remote().LevelOrderList(), std::vector<int>{4});
    EXPECT_EQ(Remote().LevelOrderAfterFinishList(), std::vector<int>{5});
    EXPECT_EQ(Data().GetLevelName(), 4) << "the first level comes from that order";
}

// A remote record replaces the default instead of being merged over it. The defaults hold 20 and 3
// for the two members left out here, yet the getters must return 0 and 1.
TEST_F(RemoteConfigTest, RecordsReadFromRemoteTextStartFresh) {
    UseKnownDefaults();
    BootWith({{"InterstitialOptions", Text({{"InterTimerCountDown", 12}})},
              {"FinalChestGemAmount", Text({{"FinalChestGemAmounts", {7, 8, 9}}})}});
    EXPECT_EQ(Remote().GetInterTimerCountDown(), 12);
    EXPECT_EQ(Remote().GetInterTimerAfterRewarded(), 0) << "a member the text lacks keeps the fresh value";
    EXPECT_EQ(Remote().GetInterLevel(), 1) << "a text without StartLevel gives 1";
    // Chest boxes count from 1: box 1 is the first list entry, 7, box 3 is the last, 9, and box 0
    // pays nothing.
    EXPECT_EQ(Remote().GetFinalChestGemAmount(0), 0);
    EXPECT_EQ(Remote().GetFinalChestGemAmount(1), 7);
    EXPECT_EQ(Remote().GetFinalChestGemAmount(3), 9);
}

// Level 1 is listed twice with different numbers, so the test shows that the first match is used
// and the later one is passed over.
TEST_F(RemoteConfigTest, FakeFinalDataIsTheFirstEntryOfTheCurrentLevel) {
    BootWith({{"FakeFinal", Text({{"FakeFinalList",
                                   {{{"LevelNumber", 1}, {"Percent", 10}, {"Min", 20}, {"Max", 30}},
                                    {{"LevelNumber", 1}, {"Percent", 40}, {"Min", 50}, {"Max", 60}},
                                    {{"LevelNumber", 2}, {"Percent", 70}, {"Min", 80}, {"Max", 90}}}}})}});
    struct Row {
        int level;
        bool found;
        int percent, min, max;
    };
    // Level 4 has no entry: the getter returns false and still writes its three results, setting
    // them to 0.
    for (const Row row : {Row{1, true, 10, 20, 30}, Row{2, true, 70, 80, 90}, Row{4, false, 0, 0, 0}}) {
        // The getter looks the level up at the time of the call, so changing the saved level is
        // enough and no new start is needed.
        Data().SetLevel(row.level);
        // Started at -1, a value found in none of the rows, so a result that was left unwritten
        // would show.
        int percent = -1, min = -1, max = -1;
        EXPECT_EQ(Remote().GetFakeData(percent, min, max), row.found) << "level " << row.level;
        EXPECT_EQ(percent, row.percent) << "level " << row.level;
        EXPECT_EQ(min, row.min) << "level " << row.level;
        EXPECT_EQ(max, row.max) << "level " << row.level;
    }
}

TEST_F(RemoteConfigTest, StepIntervalOfTheLargestIntUsesTheGateInRunLevel) {
    // Gives six consecutive steps from the base up. The bases lie ten apart, so a getter that read
    // another stat's list would be off in the tens digit.
    auto steps = [](int base) { return Text({{"StepInterval", {base, base + 1, base + 2, base + 3, base + 4, base + 5}}}); };
    BootWith({{"PowerGateStepInterval", steps(10)},
              {"WeldRateGateStepInterval", steps(20)},
              {"AccuracyGateStepInterval", steps(40)},
              {"SizeGateStepInterval", steps(30)},
              {"IncomeStepInterval", steps(50)}});
    auto* gates = Game().GetInGameManager<Zalt::InGame::InGameGateManager>();
    ASSERT_NE(gates, nullptr);
    // Five different levels, so a getter that used another gate's level would be off in the units
    // digit. Accuracy, for example, must give 40 + 4 = 44.
    gates->Power = 3;
    gates->Rate = 1;
    gates->Accuracy = 4;
    gates->Size = 2;
    gates->Income = 0;
    const RemoteConfigManager& remote = Remote();
    struct Row {
        const char* stat;
        std::function<int(int)> get;
        int atInRunLevel, atIndex5;
    };
    const Row rows[] = {
        {"Power", [&](int i) { return remote.GetPowerGateStepInterval(i); }, 13, 15},
        {"Rate", [&](int i) { return remote.GetWeldRateGateStepInterval(i); }, 21, 25},
        {"Accuracy", [&](int i) { return remote.GetAccuracyGateStepInterval(i); }, 44, 45},
        {"Size", [&](int i) { return remote.GetSizeGateStepInterval(i); }, 32, 35},
        {"Income", [&](int i) { return remote.GetIncomeStepInterval(i); }, 50, 55},
    };
    for (const Row& row : rows) {
        // 2147483647 is the largest 32-bit int and serves as a marker: the getter then takes the
        // index from the gate manager's current level for that stat.
        EXPECT_EQ(row.get(2147483647), row.atInRunLevel) << row.stat;
        EXPECT_EQ(row.get(5), row.atIndex5) << row.stat << ": any other argument is the index itself";
    }
}

// The key for the two weld speeds begins with a blank, while GunUpVertical has none. Adding or
// trimming blanks in the key names would change which remote values are picked up.
TEST_F(RemoteConfigTest, TheTwoWeldSpeedsAreOnlyReadUnderTheirKeysWithALeadingBlank) {
    BootWith({{"WeldVertical", 99.0}, {"WeldHorizontal", 98.0}, {"GunUpVertical", 5.5}});
    // The expected values come from the manager's own default records, so the test does not depend
    // on the numbers in the shipped content.
    const float defaultVertical = Remote().WeldVertical.WeldVerticalVelocity;
    const float defaultHorizontal = Remote().WeldHorizontal.WeldHorizontalVelocity;
    EXPECT_EQ(Remote().GetWeldVerticalVelocity(), defaultVertical);
    EXPECT_EQ(Remote().GetWeldHorizontalVelocity(), defaultHorizontal);
    EXPECT_EQ(Remote().GetGunUpVerticalVelocity(), 5.5f);

    // The second half needs a new start, because the values of the first configuration stay in
    // place while the game runs.
    Shutdown();
    BootWith({{" WeldVertical", 7.5}, {" WeldHorizontal", 6.5}});
    EXPECT_EQ(Remote().GetWeldVerticalVelocity(), 7.5f);
    EXPECT_EQ(Remote().GetWeldHorizontalVelocity(), 6.5f);
}

// The managers hold pointers to the lists, so each pointer is asserted before it is followed. The
// remote data gives only the power prices and one offer.
TEST_F(RemoteConfigTest, PriceListsAndTheOfferListAreHandedOverShared) {
    BootWith({{"PowerEconomy", Text({{"PowerEconomyList", {{{"Money", 5}, {"Value", 0.5}}, {{"Money", 7}, {"Value", 0.75}}}}})},
              {"OfferOptions", Text({{"OfferHelper", {{{"UniqueId", 9}, {"OfferType", 1}, {"LevelIndex", 2}}}}})}});
    const UpgradeManager& upgrades = *Service<UpgradeManager>();
    ASSERT_NE(upgrades.PowerList, nullptr);
    ASSERT_EQ(upgrades.PowerList->size(), 2u);
    EXPECT_EQ((*upgrades.PowerList)[1].Money, 7);
    EXPECT_FLOAT_EQ((*upgrades.PowerList)[1].Value, 0.75f);
    // These four keys are absent from the remote data, so their lists have to come from the
    // default records.
    for (auto* list : {upgrades.WeldRateList, upgrades.AccuracyList, upgrades.SizeList, upgrades.IncomeList}) {
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->empty()) << "the default price lists are handed over too";
    }
    const auto* offers = Service<OfferManager>()->AllOfferList;
    ASSERT_NE(offers, nullptr);
    ASSERT_EQ(offers->size(), 1u);
    EXPECT_EQ(offers->front().UniqueId, 9);
}

// The list the upgrade manager prices from is the default record's.
void ExpectDefaultList(const std::vector<UpgradeData>& defaults, std::vector<UpgradeData>* UpgradeManager::*list) {
    // Goes through the global instance because this is a free function, outside the fixture and
    // its helpers.
    const UpgradeManager* upgrades = ServiceManager::Instance->GetCoreManager<UpgradeManager>();
    ASSERT_NE(upgrades, nullptr);
    // The caller passes a pointer to the list member, so one function can check each of the price
    // lists.
    const std::vector<UpgradeData>* current = upgrades->*list;
    ASSERT_NE(current, nullptr);
    // Asserted before the loop, which indexes both lists by the size of the defaults.
    ASSERT_EQ(current->size(), defaults.size());
    for (size_t i = 0; i < defaults.size(); ++i) {
        EXPECT_EQ((*current)[i].Money, defaults[i].Money) << "entry " << i;
        EXPECT_EQ((*current)[i].Value, defaults[i].Value) << "entry " << i;
    }
}

struct BadCase {
    const char* name;
    json remote;
    const char* key; // named in the error line, after a quote: "Key" or "Key" entry N
    // Run on the started game; checks through the getters or the upgrade manager that the default
    // record is in use.
    std::function<void(RemoteConfigManager&)> expectDefault;
};

// Each case gives one bad remote value, starts the game with it, and expects two things: play is
// still reached with the default record, and an error line names the key.
TEST_F(RemoteConfigTest, BadRemoteDataUsesTheDefaultRecordAndNamesTheKey) {
    // One bad member discards the whole record, so all three members must show the values set in
    // UseKnownDefaults.
    auto defaultInterstitial = [](RemoteConfigManager& r) {
        EXPECT_EQ(r.GetInterTimerCountDown(), 30);
        EXPECT_EQ(r.GetInterTimerAfterRewarded(), 20);
        EXPECT_EQ(r.GetInterLevel(), 3);
    };
    auto defaultOrder = [](RemoteConfigManager& r) {
        EXPECT_EQ(r.LevelOrderList(), (std::vector<int>{3, 1}));
        EXPECT_EQ(r.LevelOrderAfterFinishList(), std::vector<int>{2});
    };
    // Expected values follow from UseKnownDefaults: chest box 5 is the fifth amount, 220, and gate
    // steps 3 and 1 are 5 and 3 from the list 2 to 7. LevelEnding is not set there, so its
    // expected 2 comes from the content's own defaults and has to change with them. The economy
    // cases compare against the manager's default records instead of fixed numbers.
    const BadCase cases[] = {
        {"text that is not JSON", {{"InterstitialOptions", "{\"StartLevel\":"}}, "InterstitialOptions", defaultInterstitial},
        {"a member of the wrong type", {{"InterstitialOptions", Text({{"StartLevel", "five"}})}}, "InterstitialOptions",
         defaultInterstitial},
        {"an object where text belongs", {{"InterstitialOptions", {{"StartLevel", 5}}}}, "InterstitialOptions",
         defaultInterstitial},
        {"a level order piece that is not a number", {{"LevelOrder2", Order2({{"1.8", "1,x,3", "2"}})}}, "LevelOrder2",
         defaultOrder},
        {"an empty after-finish list", {{"LevelOrder2", Order2({{"1.8", "1,2", ""}})}}, "LevelOrder2", defaultOrder},
        {"a bad LevelOrder after a version mismatch",
         {{"LevelOrder2", Order2({{"1.7", "9", "9"}})}, {"LevelOrder", Text({{"LvlOrder", "a,b"}, {"LvlOrderAfterFinish", "1"}})}},
         "LevelOrder",
         [](RemoteConfigManager& r) {
             // Both remote orders are unusable here, the first by its version and the second by
             // its text, so the default of the second one tried is used.
             EXPECT_EQ(r.LevelOrderList(), std::vector<int>{4}) << "the default LevelOrder record";
             EXPECT_EQ(r.LevelOrderAfterFinishList(), std::vector<int>{5});
         }},
        {"a rate-us piece that is not a number", {{"RateUs", Text({{"RateUsLevel", "3,abc"}})}}, "RateUs",
         [](RemoteConfigManager& r) { EXPECT_EQ(r.RateUsList(), (std::vector<int>{2, 9})); }},
        {"a bool key that is not a bool", {{"EnableSounds", "yes"}}, "EnableSounds",
         [](RemoteConfigManager& r) { EXPECT_TRUE(r.GetEnableSounds()); }},
        {"a float key that is not a number", {{"GunUpVertical", "fast"}}, "GunUpVertical",
         [](RemoteConfigManager& r) { EXPECT_EQ(r.GetGunUpVerticalVelocity(), 9.0f); }},
        {"a chest box value outside the list", {{"FinalChestGemAmount", Text({{"FinalChestGemAmounts", {1, 2}}})}},
         "FinalChestGemAmount", [](RemoteConfigManager& r) { EXPECT_EQ(r.GetFinalChestGemAmount(5), 220); }},
        {"a gate level outside the step list", {{"PowerGateStepInterval", Text({{"StepInterval", {10, 11}}})}},
         "PowerGateStepInterval", [](RemoteConfigManager& r) { EXPECT_EQ(r.GetPowerGateStepInterval(3), 5); }},
        {"a float too big for a float", {{"GunUpVertical", 1e300}}, "GunUpVertical",
         [](RemoteConfigManager& r) { EXPECT_EQ(r.GetGunUpVerticalVelocity(), 9.0f); }},
        {"a velocity outside its range", {{"GunUpVertical", 50000.0}}, "GunUpVertical",
         [](RemoteConfigManager& r) { EXPECT_EQ(r.GetGunUpVerticalVelocity(), 9.0f); }},
        {"a negative velocity", {{"GunUpVertical", -3.0}}, "GunUpVertical",
         [](RemoteConfigManager& r) { EXPECT_EQ(r.GetGunUpVerticalVelocity(), 9.0f); }},
        {"a final variant past the five", {{"LevelEnding", Text({{"LvlEnding", 7}})}}, "LevelEnding",
         [](RemoteConfigManager& r) { EXPECT_EQ(r.GetLevelEnd(), 2); }},
        {"a final variant below zero", {{"LevelEnding", Text({{"LvlEnding", -1}})}}, "LevelEnding",
         [](RemoteConfigManager& r) { EXPECT_EQ(r.GetLevelEnd(), 2); }},
        {"a gate step of zero", {{"PowerGateStepInterval", Text({{"StepInterval", {1, 0, 4}}})}},
         "PowerGateStepInterval", [](RemoteConfigManager& r) { EXPECT_EQ(r.GetPowerGateStepInterval(1), 3); }},
        // Economy values are bounded (liveops/remote/EconomyRanges.h): the error names key and entry.
        {"an income value of a million",
         {{"IncomeEconomy", Text({{"IncomeEconomyList", {{{"Money", 45}, {"Value", 1.0}}, {{"Money", 1000000}, {"Value", 1e6}}}}})}},
         "IncomeEconomy\" entry 1", [](RemoteConfigManager& r) { ExpectDefaultList(r.IncomeEconomy.IncomeEconomyList, &UpgradeManager::IncomeList); }},
        {"a power value near a float's end",
         {{"PowerEconomy", Text({{"PowerEconomyList", {{{"Money", 55}, {"Value", 3e38}}}}})}},
         "PowerEconomy\" entry 0", [](RemoteConfigManager& r) { ExpectDefaultList(r.PowerEconomy.PowerEconomyList, &UpgradeManager::PowerList); }},
        {"a negative price", {{"WeldRateEconomy", Text({{"WeldRateEconomyList", {{{"Money", -5}, {"Value", 0.3}}}}})}},
         "WeldRateEconomy\" entry 0", [](RemoteConfigManager& r) { ExpectDefaultList(r.WeldRateEconomy.WeldRateEconomyList, &UpgradeManager::WeldRateList); }},
        {"a size value beyond a float",
         {{"SizeEconomy", Text({{"SizeEconomyList", {{{"Money", 60}, {"Value", 1e300}}}}})}}, "SizeEconomy",
         [](RemoteConfigManager& r) { ExpectDefaultList(r.SizeEconomy.SizeEconomyList, &UpgradeManager::SizeList); }},
        {"a chest box paying past its bound",
         {{"FinalChestGemAmount", Text({{"FinalChestGemAmounts", {50, 80, 120, 160, 50000000}}})}},
         "FinalChestGemAmount\" entry 4", [](RemoteConfigManager& r) { EXPECT_EQ(r.GetFinalChestGemAmount(5), 220); }},
    };
    // Done once for all cases: the edited content copy stays in place across the restarts below.
    UseKnownDefaults();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shutdown();
        // A new capture for each case, opened before the boot, so start-up errors are caught and
        // an error from an earlier case cannot satisfy this one.
        Engine::Log::Capture log;
        BootWith(c.remote);
        // The getters run before the log is searched, so an error that is logged only when a value
        // is asked for counts as well.
        c.expectDefault(Remote());
        // Set if at least one error line holds the key after an opening quote. The closing quote
        // is not added, because some cases carry it inside key, followed by the entry number.
        // Further errors in the log do not fail the case.
        bool named = false;
        for (const auto& line : log.Lines())
            named |= line.level == Level::Error && line.text.find(std::string("\"") + c.key) != std::string::npos;
        EXPECT_TRUE(named) << "no error names \"" << c.key << "\"";
    }
}

TEST_F(RemoteConfigTest, ALevelNumberBelowOneLoadsTheFirstOfTheOrder) {
    BootWith({{"LevelOrder2", Order2({{"1.8", "5,1,2", "4,6"}})}});
    // Opened after the boot, so the single error counted below belongs to the call with level 0.
    Engine::Log::Capture log;
    // Level 0 is treated like level 1 and gives the first number of the main order.
    EXPECT_EQ(Remote().GetLevel(0), 5);
    EXPECT_EQ(log.Count(Level::Error), 1u);
}

TEST_F(RemoteConfigTest, SwitchedOffRemoteConfigurationUsesTheDefaultRecords) {
    UseKnownDefaults();
    // Counts the components that were changed. Without the check below, a renamed component type
    // would leave the switch untouched.
    int switched = 0;
    EditContent("scenes/Main.json", [&](json& scene) {
        // A std::function, because the lambda has to call itself by name to go down through the
        // children, at whatever depth the component sits.
        std::function<void(json&)> walk = [&](json& node) {
            if (node.contains("components"))
                for (auto& component : node["components"])
                    if (component["type"] == "RemoteConfigManager") {
                        component["_isActive"] = false;
                        ++switched;
                    }
            if (node.contains("children"))
                for (auto& child : node["children"]) walk(child);
        };
        walk(scene);
    });
    ASSERT_EQ(switched, 1);
    // Both records are valid and differ from the defaults, so either would show in the getters if
    // the remote file were still used.
    BootWith({{"InterstitialOptions", Text({{"StartLevel", 9}})}, {"LevelOrder2", Order2({{"1.8", "5", "5"}})}});
    EXPECT_EQ(Remote().GetInterLevel(), 3);
    EXPECT_EQ(Remote().LevelOrderList(), (std::vector<int>{3, 1}));
    EXPECT_EQ(Remote().RateUsList(), (std::vector<int>{2, 9}));
    // The first level follows the default order 3,1.
    EXPECT_EQ(Data().GetLevelName(), 3);
}

// Moved, not copied: a damaged file is kept once, and the next start reads the defaults without it.
TEST_F(RemoteConfigTest, ADamagedRemoteConfigurationFileIsMovedAsideOnce) {
    const std::filesystem::path file = DataPath() / "remote-config.json";
    // Breaks off after the colon, so the text cannot be parsed as JSON.
    TestSupport::WriteTextFile(file, "{\"LevelEnding\": ");
    Engine::Log::Capture log;
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    // Only the start of the kept file's name is fixed here; the test finds the file by that prefix
    // and takes the rest from the result.
    const std::vector<std::filesystem::path> kept = TestSupport::FilesStartingWith(DataPath(), "remote-config.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(TestSupport::ReadTextFile(kept.front()), "{\"LevelEnding\": ");
    EXPECT_TRUE(log.Contains(kept.front().filename().string(), Level::Error)) << "the error names the copy";
    // The original must be gone, otherwise the next start would meet the same damaged text again.
    EXPECT_FALSE(std::filesystem::exists(file));
    // Forgets the error of the first start, so the count at the end covers the second start alone.
    log.Clear();
    Restart();
    ASSERT_TRUE(StepUntilPlaying());
    // Still one file: the second start found nothing to move aside.
    EXPECT_EQ(TestSupport::FilesStartingWith(DataPath(), "remote-config.damaged-").size(), 1u);
    EXPECT_EQ(log.Count(Level::Error), 0u);
}

// A configuration over the settings' MaxFileBytes (1 MiB) is not read at all: refused with an error
// naming the file, and moved aside.
TEST_F(RemoteConfigTest, AnOversizedRemoteConfigurationIsRefusedAndMovedAside) {
    const std::filesystem::path file = DataPath() / "remote-config.json";
    // The padding alone is 1,100,000 bytes, above the limit of 1,048,576. The JSON itself is
    // valid, so size is the only reason to refuse it, and the StartLevel of 9 would show if the
    // file had been read.
    const json remote = {{"InterstitialOptions", Text({{"StartLevel", 9}})}, {"Padding", std::string(1100000, 'x')}};
    TestSupport::WriteTextFile(file, remote.dump());
    Engine::Log::Capture log;
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    // Compared with the remote value instead of a fixed default, because this test runs with the
    // unedited content.
    EXPECT_NE(Remote().GetInterLevel(), 9) << "nothing of it was read";
    EXPECT_TRUE(log.Contains("'" + file.string() + "' is", Level::Error));
    EXPECT_TRUE(log.Contains("over the limit of 1048576 bytes", Level::Error));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(TestSupport::FilesStartingWith(DataPath(), "remote-config.damaged-").size(), 1u);
}

} // namespace

namespace {

// The README's example remote-config.json works as it says: the text keys hold their record as
// a JSON string, and a plain flag is a JSON value.
TEST_F(RemoteConfigTest, TheReadmeExampleConfiguresTheGame) {
    std::ifstream readme(std::string(WELDRUN_TEST_DIR) + "/../README.md");
    ASSERT_TRUE(readme) << "README.md not found";
    std::string example;
    // The example is found by the exact start of its line, including the four blanks of the
    // indented block, so reformatting it in the README fails the assertion below. If several lines
    // match, the last one is used.
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("    {\"InterstitialOptions\": ", 0) == 0) example = line;
    ASSERT_FALSE(example.empty()) << "the README shows no remote-config.json example";
    const json remote = json::parse(example);
    // Checked first, because reading the value as a string further down would throw for another
    // JSON type.
    ASSERT_TRUE(remote["InterstitialOptions"].is_string()) << "a text key's value is a JSON string";
    BootWith(remote);
    // The expected numbers are read from the example itself, so its values may change freely, as
    // long as it keeps the two members and the EnableSounds flag used here.
    const json record = json::parse(remote["InterstitialOptions"].get<std::string>());
    EXPECT_EQ(Remote().GetInterTimerCountDown(), record["InterTimerCountDown"].get<int>());
    EXPECT_EQ(Remote().GetInterLevel(), record["StartLevel"].get<int>());
    EXPECT_EQ(Remote().GetEnableSounds(), remote["EnableSounds"].get<bool>());
}

} // namespace
