// Saved numbers that read correctly but lie outside what the game can use: each key's range
// is applied on loading with one error naming the key and a copy of the text kept, entries of
// the wrong type give way to their defaults, and money and level arithmetic saturates.
#include "support/GameFixture.h"

#include "core/save/SavedRanges.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/money/InGameMoneyManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>

using namespace Zalt::Core;
using nlohmann::json;
using Engine::Log::Level;

namespace {

// Files "Save.damaged-*" in a folder.
std::vector<std::filesystem::path> DamagedCopies(const std::filesystem::path& folder) {
    return TestSupport::FilesStartingWith(folder, "Save.damaged-");
}

// Each test stores numbers that parse well but do not fit the game, launches on them, and then
// compares the value the game reads, the error lines logged while loading, or the copies of the
// text left in the data folder. A log capture has to exist before BootOn(), because the errors
// come during the launch.
class SavedRangeTest : public TestSupport::GameFixture {
protected:
    // Boots on a save holding these entries (member → list) and plays the first level.
    void BootOn(const json& members) {
        // All six lists are present, since a save lacking some is itself treated as damaged and
        // would leave a copy of its own.
        json save = {{"SD", json::array()}, {"FD", json::array()}, {"ID", json::array()},
                     {"BD", json::array()}, {"V3D", json::array()}, {"V2D", json::array()}};
        for (const auto& [member, list] : members.items()) save[member] = list;
        WriteStoredSave(save.dump());
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
    }
    size_t ErrorsNaming(const Engine::Log::Capture& log, const std::string& text) {
        size_t count = 0;
        for (const auto& line : log.Lines()) count += line.level == Level::Error && line.text.find(text) != std::string::npos;
        return count;
    }
};

TEST_F(SavedRangeTest, OutOfRangeNumbersAreBroughtIntoRangeWithOneErrorNamingTheKey) {
    struct Case {
        const char* member;
        const char* key;
        json stored;
        json read; // as the game reads it afterwards
    };
    // Values past an end go to that end, such as -7 to 1 for Level and -5 to 0 for Money.
    // MainOfferType differs: 42 becomes 0 and not the highest material, since it names a material
    // rather than an amount.
    const Case cases[] = {
        {"ID", "Level", INT_MAX, SavedRanges::cMaxLevel},
        {"ID", "Level", -7, 1},
        {"ID", "Money", -5, 0},
        {"ID", "Power", INT_MIN, 0},
        {"ID", "Accuracy", INT_MAX, SavedRanges::cMaxStatLevel},
        {"ID", "ChestBox", INT_MAX, SavedRanges::cMaxChestBox},
        {"ID", "SkinOfferIndex", -3, 0},
        {"ID", "MainOfferType", 42, 0},
        {"FD", "Flag", 3e38, SavedRanges::cMaxFlagDistance},
        {"FD", "ClaimOffer", -2.5, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored.dump());
        Shutdown();
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        Engine::Log::Capture log;
        BootOn({{c.member, json::array({{{"K", c.key}, {"V", c.stored}}})}});
        // The getter must match the list: a key of the integer list read as float throws.
        if (std::string(c.member) == "ID")
            EXPECT_EQ(Data().GetValue<int>(c.key), c.read.get<int>());
        else
            EXPECT_FLOAT_EQ(Data().GetValue<float>(c.key), c.read.get<float>());
        // The quotes belong to the search, so that "Level" is not found inside "LevelName".
        EXPECT_EQ(ErrorsNaming(log, std::string("\"") + c.key + "\""), 1u);
        ASSERT_EQ(DamagedCopies(DataPath()).size(), 1u) << "the text as it was is kept aside";
    }
}

TEST_F(SavedRangeTest, AFlagPositionThatIsNotFiniteGivesWayToItsDefault) {
    Engine::Log::Capture log;
    // 1e30 still fits a float, but the vector is given up as a whole: y is not cut to some limit
    // with x and z kept.
    BootOn({{"V3D", json::array({{{"K", "FlagPosition"}, {"V", {{"x", 0}, {"y", 1e30}, {"z", 0}}}}})}});
    EXPECT_EQ(Data().GetValue<Engine::Vec3>("FlagPosition"), Engine::Vec3(0.0f));
    EXPECT_EQ(ErrorsNaming(log, "\"FlagPosition\""), 1u);
}

TEST_F(SavedRangeTest, AnEntryOfTheWrongTypeIsDroppedSoItsDefaultApplies) {
    Engine::Log::Capture log;
    // Three entries: a text where an integer belongs, a good one, and one with no value at all.
    // The first and last give way to their defaults, the middle one is read as usual.
    BootOn({{"ID", json::array({{{"K", "Level"}, {"V", "seven"}}, {{"K", "Money"}, {"V", 40}}, {{"K", "Rate"}}})}});
    EXPECT_EQ(Data().GetLevel(), 1) << "not level 0, which would play level 1 twice";
    EXPECT_EQ(Game().GetCurrentLevelNumber(), 1);
    EXPECT_EQ(Data().GetValue<int>("Money"), 40) << "the readable entries stay";
    EXPECT_EQ(Data().GetValue<int>("Rate"), 0);
    EXPECT_EQ(DamagedCopies(DataPath()).size(), 1u);
    // The report names the list and the position in it; ID[0] is the Level entry.
    EXPECT_EQ(ErrorsNaming(log, "ID[0] dropped"), 1u);
}

TEST_F(SavedRangeTest, ASavedMaterialOutsideTheNineGivesEveryWeldItsBall) {
    Engine::Log::Capture log;
    // The materials are numbered 0 to 8, so 9 is the first value past them.
    BootOn({{"ID", json::array({{{"K", "MainOfferType"}, {"V", 9}}})}});
    EXPECT_EQ(Data().GetValue<int>("MainOfferType"), 0);
    auto* balls = Service<WeldBallManager>();
    ASSERT_NE(balls, nullptr);
    EXPECT_EQ(balls->_myType, WeldBallType::Normal);
    EXPECT_NE(balls->GetWeldBall(), nullptr);
    EXPECT_EQ(log.Count(Level::Error), 1u);
}

TEST_F(SavedRangeTest, MoneyAndLevelArithmeticSaturates) {
    BootOn({{"ID", json::array({{{"K", "Money"}, {"V", INT_MAX}}, {{"K", "Level"}, {"V", SavedRanges::cMaxLevel}}})}});
    auto& upgrades = *Service<UpgradeManager>();
    upgrades.AddMoney(500);
    EXPECT_EQ(upgrades.GetMoney(), INT_MAX) << "a payout at the top of the range stays there";
    // Needs long long: the amount is -2147483657, below the smallest int. Added to 2147483647 it
    // gives -10, which is raised to 0.
    upgrades.AddMoney(-static_cast<long long>(INT_MAX) - 10);
    EXPECT_EQ(upgrades.GetMoney(), 0);
    Game().Win(true, 0);
    Game().Win(false, 0);
    EXPECT_EQ(Data().GetLevel(), SavedRanges::cMaxLevel) << "the next level of the last one is the last one";
    // INT_MAX + LLONG_MAX does not fit a long long either, so widening the sum is not enough; the
    // result has to be held at the limit before it overflows.
    EXPECT_EQ(SavedRanges::SaturatingAdd(INT_MAX, LLONG_MAX, INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(SavedRanges::SaturatingAdd(INT_MIN, LLONG_MIN, INT_MIN, INT_MAX), INT_MIN);
}

TEST_F(SavedRangeTest, TheGateReplayIsBoundedByWhatTheLevelCanShow) {
    struct Case {
        const char* name;
        int savedRate;
        json steps; // remote WeldRateGateStepInterval, or null for the defaults
    };
    // The replay turns a saved level back into the notes it cost. The first case has a very high
    // level to walk through, the second a single step of 2000000000 notes, so a loop over all
    // saved levels or over single notes would show in the time.
    const Case cases[] = {
        {"the top of the saved range", SavedRanges::cMaxStatLevel, nullptr},
        {"a huge step at level 0", 1, json{{"StepInterval", {2000000000, 3, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shutdown();
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        if (!c.steps.is_null()) WriteRemoteConfig({{"WeldRateGateStepInterval", c.steps.dump()}});
        Engine::Log::Capture log;
        // Covers the whole launch up to play, not the replay alone, so the limit is loose.
        const auto started = std::chrono::steady_clock::now();
        BootOn({{"ID", json::array({{{"K", "Rate"}, {"V", c.savedRate}}})}});
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        auto& gates = *Game().GetInGameManager<Zalt::InGame::InGameGateManager>();
        const int last = gates.LengthOf(Zalt::InGame::GateStat::Rate) - 1;
        // The saved level is kept while the list reaches that far and becomes its last index
        // otherwise.
        EXPECT_EQ(gates.Rate, std::min(c.savedRate, last));
        // A counter as large as the step would mean an upgrade still owed.
        EXPECT_LT(gates.RateCounter, gates.StepOf(Zalt::InGame::GateStat::Rate, gates.Rate));
        EXPECT_LT(log.Count(Level::Error), 50u) << "errors bounded by the step lists, not by the saved level";
    }
}

TEST_F(SavedRangeTest, TheReplayPastTheLastLevelLeavesTheCounterOfTheNotesOneByOne) {
    // Three prices: level 2 is the last. Saved 4 is the notes of steps 0 to 3; 2 + 3 reach level 2,
    // and the 7 + step 3 left over cycle the counter of the last level's step of 7.
    const json steps = {{"StepInterval", {2, 3, 7}}};
    const json prices = {{"WeldRateEconomyList", json::array({{{"Money", 1}, {"Value", 1}},
                                                              {{"Money", 2}, {"Value", 2}},
                                                              {{"Money", 3}, {"Value", 3}}})}};
    WriteRemoteConfig({{"WeldRateGateStepInterval", steps.dump()}, {"WeldRateEconomy", prices.dump()}});
    BootOn({{"ID", json::array({{{"K", "Rate"}, {"V", 4}}})}});
    auto& gates = *Game().GetInGameManager<Zalt::InGame::InGameGateManager>();
    ASSERT_EQ(gates.LengthOf(Zalt::InGame::GateStat::Rate), 3);
    // Step 3 lies past the three configured ones, so its size is asked from the manager. If it
    // were 8, the surplus would be 15 and the counter 15 mod 7 = 1.
    const int surplus = 7 + gates.StepOf(Zalt::InGame::GateStat::Rate, 3);
    EXPECT_EQ(gates.Rate, 2);
    EXPECT_EQ(gates.RateCounter, surplus % 7);
}

TEST_F(SavedRangeTest, EveryStoredLevelMapsIntoTheAfterFinishList) {
    // One main level and three after it: (levelNo - 1 - 1 + 3) overflowed an int near the top.
    WriteRemoteConfig({{"LevelOrder2", json{{"LevelOrder", {{{"Version", "1.8"}, {"LvlOrder", "1"},
                                                             {"LvlOrderAfterFinish", "4,5,6"}}}}}.dump()}});
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    auto& remote = *Service<RemoteConfigManager>();
    // From level 2 on the place in the list is (level - 2) mod 3: level 2 gives 0 and so 4, level
    // 4 gives 2 and so 6; level 5 would start again at 4.
    EXPECT_EQ(remote.GetLevel(2), 4);
    EXPECT_EQ(remote.GetLevel(4), 6);
    EXPECT_EQ(remote.GetLevel(INT_MAX), 6);     // (2147483647 - 2) mod 3 = 2
    EXPECT_EQ(remote.GetLevel(INT_MAX - 1), 5); // 1
}

TEST_F(SavedRangeTest, ALevelWithThousandsOfNotesAtOneSpotLaysABoundedNumber) {
    UseContentCopy();
    EditContent("levels/1.json", [](json& level) {
        json spots = json::array();
        // The 2500 spots must outnumber cMaxNotes, or the limit would not be reached.
        for (int i = 0; i < 2500; ++i) spots.push_back({{"name", "Spot" + std::to_string(i)}, {"position", {0, 0.3, 20}}});
        level["children"].push_back({{"name", "Heap"}, {"components", {{{"type", "MoneyPattern"}}}}, {"children", spots}});
    });
    WriteRemoteConfig({{"LevelOrder2", json{{"LevelOrder", {{{"Version", "1.8"}, {"LvlOrder", "1"},
                                                             {"LvlOrderAfterFinish", "1"}}}}}.dump()}});
    Engine::Log::Capture log;
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    auto* notes = Game().GetInGameManager<Zalt::InGame::InGameMoneyManager>();
    EXPECT_EQ(notes->LaidOut().size(), Zalt::InGame::InGameMoneyManager::cMaxNotes);
    // One report for the whole heap, however many notes were left out.
    EXPECT_EQ(ErrorsNaming(log, "money notes"), 1u);
}

} // namespace
