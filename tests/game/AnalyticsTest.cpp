// Analytics and attribution reports in the real game, read back from analytics.jsonl: the
// level-end reports and their arithmetic, the stat-button transactions, the level milestones,
// the impression forwarding and the sinks themselves.
#include "support/GameFixture.h"

#include "engine/scene/Scene.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/analytics/ControllerFirebase.h"
#include "liveops/analytics/FirebaseManager.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/FirebaseAnalytics.h"
#include "publisher/IronSourceImpressions.h"
#include "publisher/PelinorAnalytics.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

using namespace Zalt::Core;
using Engine::Log::Level;
using nlohmann::json;

namespace {

// Builds the text of a stored save with three integer entries under "ID" and every other list
// empty. A test that needs another saved value has to add its entry here.
std::string SaveWith(int level, int money, int power = 0) {
    return json{
        {"SD", json::array()},
        {"FD", json::array()},
        {"ID", {{{"K", "Level"}, {"V", level}}, {{"K", "Money"}, {"V", money}}, {{"K", "Power"}, {"V", power}}}},
        {"BD", json::array()},
        {"V3D", json::array()},
        {"V2D", json::array()}}
        .dump();
}

// A parameter of a report line by key: {"key": k, "<type>": value}; null when absent.
json Param(const json& report, const std::string& key) {
    // The first parameter with the key wins. The report must have a "params" member, because
    // indexing a const json object by a missing key is not allowed.
    for (const json& parameter : report["params"])
        if (parameter["key"] == key) return parameter;
    // Indexing the returned null by a type name gives null again, which equals no number or
    // string. An absent parameter, or one stored under another type, therefore fails the
    // comparison instead of throwing.
    return nullptr;
}

class AnalyticsTest : public TestSupport::GameFixture {
protected:
    // The save is written before the boot so that the game starts from it. A failed assertion in
    // here returns only from this helper, and the calling test goes on.
    void BootPlaying(int level = 1, int money = 0, int power = 0) {
        WriteStoredSave(SaveWith(level, money, power));
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
    }
    // Every line of analytics.jsonl, read while the game still runs.
    std::vector<json> Lines() {
        // The file is opened afresh on each call, so the result is a snapshot that later reports
        // do not change. A missing file gives an empty list, while a line that is not whole JSON
        // makes the parse throw and the test fail.
        std::vector<json> lines;
        std::ifstream in(DataPath() / Pelinor::AnalyticsLog::cFileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }
    // The lines written from `from` on that match service and name.
    std::vector<json> Reports(const std::string& service, const std::string& name, size_t from = 0) {
        // The start index counts all lines of the log, not matching ones, so callers pass the
        // Lines().size() they took before the action under test.
        std::vector<json> found;
        const std::vector<json> lines = Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i]["service"] == service && lines[i]["name"] == name) found.push_back(lines[i]);
        return found;
    }
    AnalyticManager& Analytics() { return *Service<AnalyticManager>(); }
};

TEST_F(AnalyticsTest, LevelCompletedReportsTheRunThenTheTransactionInvestmentsAndLevelUp) {
    BootPlaying(7, 120, 2);
    // The balance moves away from the 120 in the save, so a report that still says 120 must have
    // taken it from the start of the level.
    Data().SetValue<int>(DataManager::Money, 500);
    auto* gates = Game().GetInGameManager<Zalt::InGame::InGameGateManager>();
    gates->Power = 0; // the replay of the saved level is undone: the report compares with the saved level
    // The save has no entry for rate or accuracy, and the 3 and 1 expected below show them counted
    // from zero. Power is saved as 2, so its in-run 0 gives 0 - 2 = -2.
    gates->Rate = 3;
    gates->Accuracy = 1;
    const size_t before = Lines().size();

    Engine::Log::Capture capture;
    Analytics().LevelCompleted();

    EXPECT_TRUE(capture.Contains("current level -> 7 init money -> 120 Endmoney 880", Level::Debug));
    std::vector<json> lines = Lines();
    // Booting has written reports of its own. Dropping them makes index 0 the first report of
    // LevelCompleted, and the size assertion then guards the fixed indexes 0 to 4 used below.
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
    ASSERT_EQ(lines.size(), 5u);
    const char* cOrder[] = {"LevelCompleted", "level_completed", "investment_money", "investment_level", "level_up"};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i]["name"], cOrder[i]) << i;

    const json& level = lines[0];
    EXPECT_EQ(level["kind"], "level");
    EXPECT_EQ(level["level"], 7);
    // These zeros must really be in the report: a missing key would give null, which is not equal
    // to 0.
    for (const char* key : {"", ".", "score"})
        EXPECT_EQ(Param(level, key)["int"], 0) << key;

    const json& transaction = lines[1];
    EXPECT_EQ(transaction["kind"], "transaction");
    EXPECT_EQ(transaction["level"], 7);
    EXPECT_EQ(Param(transaction, "type")["string"], "gem");
    EXPECT_EQ(Param(transaction, "amount")["long"], 120);
    EXPECT_EQ(Param(transaction, "finalAmount")["long"], 880);

    // Accuracy is the one floating figure of each investment event.
    for (const json* investment : {&lines[2], &lines[3]})
        for (const json& parameter : (*investment)["params"]) {
            // Each parameter has to hold exactly the expected one of the two types: a "double" for
            // the accuracy key and an "int" for the others.
            const bool accuracy = parameter["key"].get<std::string>().find("accuracy") != std::string::npos;
            EXPECT_EQ(parameter.contains("double"), accuracy) << parameter;
            EXPECT_EQ(parameter.contains("int"), !accuracy) << parameter;
        }
    // The stats in the order the reports have always listed them, accuracy last.
    const std::vector<std::string> cStats = {"weldRate", "power", "income", "size", "accuracy"};
    // Whole key lists are compared, so a missing, extra or moved stat fails. For example, "power"
    // with the suffix "GateMoney" gives "invest_powerGateMoney".
    for (const auto& [line, suffix] : {std::pair{&lines[2], "GateMoney"}, std::pair{&lines[3], "GateLevel"}}) {
        std::vector<std::string> keys, expected;
        for (const json& parameter : (*line)["params"]) keys.push_back(parameter["key"]);
        for (const std::string& stat : cStats) expected.push_back("invest_" + stat + suffix);
        EXPECT_EQ(keys, expected) << (*line)["name"];
    }
    EXPECT_EQ(Param(lines[3], "invest_weldRateGateLevel")["int"], 3);
    EXPECT_EQ(Param(lines[3], "invest_powerGateLevel")["int"], -2); // in-run 0, saved 2
    EXPECT_EQ(Param(lines[3], "invest_accuracyGateLevel")["double"], 1.0);

    const json& levelUp = lines[4];
    EXPECT_EQ(levelUp["service"], "Firebase");
    // The 2 matches the saved power, not the in-run value that was set to 0 above.
    EXPECT_EQ(Param(levelUp, Firebase::FirebaseAnalytics::ParameterLevel)["long"], 2);
    EXPECT_EQ(Param(levelUp, Firebase::FirebaseAnalytics::ParameterCharacter)["string"], "PowerLevel");
    EXPECT_EQ(Param(levelUp, "current_level")["long"], 7);
}

TEST_F(AnalyticsTest, GameStartTransactionUsesTheMoneyAtStartUpOnly) {
    BootPlaying(2, 120);
    ASSERT_EQ(Reports("Pelinor", "game_start").size(), 1u) << "the money service reports the start once";
    // Changing the balance after the boot separates the two possible sources: a report built from
    // the current money would say 999.
    Data().SetValue<int>(DataManager::Money, 999);
    // Taken after the boot, so the start report already in the log is not counted again below.
    const size_t before = Lines().size();
    Analytics().TransactionGameStart();
    const std::vector<json> reports = Reports("Pelinor", "game_start", before);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Param(reports[0], "amount")["long"], 120);
    EXPECT_EQ(Param(reports[0], "finalAmount")["long"], 120);
}

TEST_F(AnalyticsTest, StatButtonsReportTheMoneySpentThenTheirEvent) {
    struct Case {
        // A pointer to member lets one loop body press all five buttons, since they share the same
        // three int arguments.
        void (AnalyticManager::*button)(int, int, int);
        const char* source;
        const char* event;
        const char* parameter;
    };
    const Case cases[] = {
        {&AnalyticManager::PowerButton, "power_button", "PowerButton", "PowerUpgrade"},
        {&AnalyticManager::RateButton, "weldRate_button", "WeldRateButton", "WeldRateUpgrade"},
        {&AnalyticManager::IncomeButton, "income_button", "IncomeButton", "IncomeUpgrade"},
        {&AnalyticManager::SizeButton, "size_button", "SizeButton", "SizeUpgrade"},
        {&AnalyticManager::AccuracyButton, "accuracy_button", "AccuracyButton", "AccuracyUpgrade"},
    };
    BootPlaying(4, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const size_t before = Lines().size();
        (Analytics().*c.button)(5, 60 - 100, 60); // 40 spent of 100
        const std::vector<json> lines = Lines();
        // Each press adds exactly two lines, the transaction first. Stopping here on a wrong count
        // keeps the two indexes below within the list.
        ASSERT_EQ(lines.size(), before + 2);
        const json& transaction = lines[before];
        EXPECT_EQ(transaction["kind"], "transaction");
        EXPECT_EQ(transaction["name"], c.source);
        EXPECT_EQ(transaction["level"], 4);
        // The button is given the change 60 - 100 = -40, and the report carries the amount spent
        // as a positive 40. The new balance, 60, passes through unchanged.
        EXPECT_EQ(Param(transaction, "amount")["long"], 40);
        EXPECT_EQ(Param(transaction, "finalAmount")["long"], 60);
        const json& event = lines[before + 1];
        EXPECT_EQ(event["kind"], "event");
        EXPECT_EQ(event["name"], c.event);
        ASSERT_EQ(event["params"].size(), 1u);
        // The first argument, 5, comes back as the event's only parameter, while the transaction's
        // level 4 is the one in the save.
        EXPECT_EQ(Param(event, c.parameter)["int"], 5);
    }
}

TEST_F(AnalyticsTest, MilestonesAndAttributionGoOnlyToTheirLevels) {
    struct Case {
        int level;
        bool firebase;
        const char* adjustToken; // null: no attribution event
    };
    // The table covers all outcomes: 5 and 100 report to Firebase only, 10 to 50 in tens to both
    // services, and 11, 25, 35 and 95 to neither.
    const Case cases[] = {{5, true, nullptr},   {10, true, "xq7k2m"}, {11, false, nullptr}, {20, true, "dj4wre"},
                          {25, false, nullptr}, {30, true, "tn8vsa"}, {35, false, nullptr}, {40, true, "kq3mzy"},
                          {50, true, "w5uplb"}, {95, false, nullptr}, {100, true, nullptr}};
    BootPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const size_t before = Lines().size();
        Service<FirebaseManager>()->SendFirebaseCompletedEvent(c.level);
        Service<AdjustManager>()->AdjustEventForLevels(c.level);
        const std::vector<json> lines = Lines();
        // The expected growth follows from the row: level 10 adds two lines, level 5 adds one and
        // level 11 adds none. An unwanted report therefore fails as surely as a missing one.
        ASSERT_EQ(lines.size(), before + (c.firebase ? 1 : 0) + (c.adjustToken ? 1 : 0));
        // Points at the next line to check. Firebase is called first above, so its line comes
        // first, and the Adjust line moves down by one only when there is a Firebase line.
        size_t next = before;
        if (c.firebase) {
            EXPECT_EQ(lines[next]["service"], "Firebase");
            EXPECT_EQ(lines[next]["name"], "level_completed_" + std::to_string(c.level));
            EXPECT_TRUE(lines[next]["params"].empty());
            ++next;
        }
        if (c.adjustToken) {
            EXPECT_EQ(lines[next]["service"], "Adjust");
            // The attribution events share one name, and only the "callbackId" parameter tells the
            // levels apart.
            EXPECT_EQ(lines[next]["name"], AdjustManager::cEventToken);
            EXPECT_EQ(Param(lines[next], "callbackId")["string"], c.adjustToken);
        }
    }
}

TEST_F(AnalyticsTest, EveryStartOfAMilestoneLevelReportsItAgain) {
    BootPlaying(30);
    // No start index is given, so these counts cover the whole log. One report after the first
    // start becomes two after the retry.
    EXPECT_EQ(Reports("Firebase", "level_completed_30").size(), 1u);
    EXPECT_EQ(Reports("Adjust", AdjustManager::cEventToken).size(), 1u);

    Game().Fail(false); // retry the same level
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Reports("Firebase", "level_completed_30").size(), 2u);
    const std::vector<json> attribution = Reports("Adjust", AdjustManager::cEventToken);
    ASSERT_EQ(attribution.size(), 2u);
    EXPECT_EQ(Param(attribution[1], "callbackId")["string"], "tn8vsa");
}

TEST_F(AnalyticsTest, ASecondControllerDestroysItselfAndImpressionsAreNotDoubled) {
    BootPlaying();
    ControllerFirebase* first = ControllerFirebase::Instance;
    ASSERT_NE(first, nullptr);
    Engine::GameObject& second = Scene().CreateObject("SecondControllerFirebase");
    // Adding the component is enough to switch the second object off at once, but the object is
    // looked up as gone only after the next frame has run.
    second.AddComponent<ControllerFirebase>();
    EXPECT_FALSE(second.ActiveSelf());
    Step();
    EXPECT_EQ(Scene().Find("SecondControllerFirebase", true), nullptr);
    EXPECT_EQ(ControllerFirebase::Instance, first);

    const size_t before = Lines().size();
    IronSource::IronSourceEvents::onImpressionDataReadyEvent().Invoke({"SomeNetwork", "Inst 7", "interstitial", {}});
    const std::vector<json> lines = Lines();
    // One impression makes two reports, one under each name. If the second controller were
    // listening as well, there would be four.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before]["name"], "ad_impression");
    EXPECT_EQ(lines[before + 1]["name"], "custom_ad_impression");
    for (size_t i = before; i < lines.size(); ++i) {
        const json& report = lines[i];
        // Both reports must carry the same six parameters, so one set of checks serves for both
        // names.
        ASSERT_EQ(report["params"].size(), 6u);
        EXPECT_EQ(Param(report, "ad_platform")["string"], "ironSource");
        EXPECT_EQ(Param(report, "ad_source")["string"], "SomeNetwork");
        EXPECT_EQ(Param(report, "ad_unit_name")["string"], "Inst 7");
        EXPECT_EQ(Param(report, "ad_format")["string"], "interstitial");
        EXPECT_EQ(Param(report, "value")["double"], 0.0); // no revenue figure
        EXPECT_EQ(Param(report, "currency")["string"], "USD");
    }
}

TEST_F(AnalyticsTest, DependencyCheckAnswersInALaterFrame) {
    // A plain boot is used because stepping on until play would run past the frame in which the
    // answer arrives, and the null check below would come too late.
    Boot();
    ControllerFirebase* controller = ControllerFirebase::Instance;
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->App(), nullptr); // not inside the call that started it
    Step();
    EXPECT_NE(controller->App(), nullptr);
    EXPECT_EQ(Reports("Firebase", "analytics_collection_enabled").size(), 1u);
}

TEST_F(AnalyticsTest, DependencyCheckReportsAnUnwritableLog) {
    // A directory cannot be opened as a file for writing, so the log fails to open. It has to be
    // there before the boot, and the capture has to start before it too, to catch the error.
    std::filesystem::create_directories(DataPath() / Pelinor::AnalyticsLog::cFileName); // a folder in the way
    Engine::Log::Capture capture;
    Boot();
    Step(2);
    EXPECT_TRUE(capture.Contains("Could not resolve all Firebase dependencies: UnavailableOther", Level::Error));
    EXPECT_EQ(ControllerFirebase::Instance->App(), nullptr);
}

TEST_F(AnalyticsTest, OneFlushedLinePerReportAndASinkSwitchedOffWritesNothing) {
    UseContentCopy();
    // The setting is changed before the boot, so the game runs with the Adjust sink off from its
    // start.
    EditContent("settings/Publisher.json", [](json& settings) { settings["Analytics"]["Adjust"] = false; });
    BootPlaying(10); // level 10 starts a milestone in both services
    EXPECT_EQ(Reports("Firebase", "level_completed_10").size(), 1u);
    EXPECT_TRUE(Reports("Adjust", AdjustManager::cEventToken).empty());

    const size_t before = Lines().size();
    Analytics().FailButton();
    Pelinor::Params parameters = Pelinor::Params::New().Set("a", 1);
    // The two parameters are of different types, so the checks below can tell that each is written
    // under its own type name.
    parameters.doubleVals["b"] = 0.5;
    Pelinor::Event("custom", 10, &parameters);
    Service<AdjustManager>()->AdjustEvent("abc123");
    // Read while the game runs: every line is already in the file.
    const std::vector<json> lines = Lines();
    // Three reports are sent but only two lines appear: FailButton and the custom event. The
    // Adjust event leaves no line because its sink is off.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before]["name"], "FailButton");
    EXPECT_TRUE(lines[before]["params"].empty());
    EXPECT_EQ(Param(lines[before + 1], "a")["int"], 1);
    EXPECT_EQ(Param(lines[before + 1], "b")["double"], 0.5);
    // This covers the whole log, the boot's reports included. The members are required even where
    // they hold nothing, as with the empty parameter list of FailButton.
    for (const json& line : lines)
        for (const char* member : {"service", "kind", "name", "level", "params", "time"})
            EXPECT_TRUE(line.contains(member)) << member << " in " << line;
    EXPECT_GT(lines.back()["time"].get<double>(), 0.0);
}

} // namespace

namespace {

// The log keeps the last KeptReports reports (a setting) and fewer than twice as many, across
// restarts too: analytics.jsonl grows no more than that however long the game is played.
TEST_F(AnalyticsTest, TheLogKeepsTheLastReportsAndNoMore) {
    UseContentCopy();
    EditContent("settings/Publisher.json", [](json& settings) { settings["Analytics"]["KeptReports"] = 10; });
    // Collects the numbers from one of the two log files: an empty suffix means the current file
    // and ".1" the older one. The game's own reports are skipped, and a missing file gives an
    // empty list.
    auto lines = [this](const char* suffix) {
        std::vector<int> numbers;
        std::ifstream in(DataPath() / (std::string(Pelinor::AnalyticsLog::cFileName) + suffix));
        for (std::string line; std::getline(in, line);) {
            const json report = json::parse(line);
            if (report["name"] == "numbered") numbers.push_back(report["params"][0]["int"].get<int>());
        }
        return numbers;
    };
    // The count runs on across the restart: the first run writes 0 to 36 and the second 37 to 73.
    // One rising sequence is what makes the order check meaningful over both runs.
    int next = 0;
    auto write = [&](int count) {
        for (int i = 0; i < count; ++i, ++next)
            Pelinor::AnalyticsLog::Instance().Write(Pelinor::AnalyticsService::Pelinor, "event", "numbered",
                                                    std::nullopt, {{"n", static_cast<int32_t>(next)}});
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 0) Boot(); else Restart();
        Step(5);
        // With 10 reports to keep, 37 are well past the limit of twice as many, so the log has to
        // drop old ones within each run.
        write(37);
        std::vector<int> kept = lines(".1");
        const std::vector<int> current = lines("");
        // The older file goes first and the current one after it, so the joined list should rise
        // from the oldest kept number to the newest.
        kept.insert(kept.end(), current.begin(), current.end());
        ASSERT_FALSE(kept.empty());
        EXPECT_EQ(kept.back(), next - 1) << "the newest report is kept";
        EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end())) << "in the order written";
        EXPECT_GE(kept.size(), 10u) << "the last ten at least";
        std::ifstream current_file(DataPath() / Pelinor::AnalyticsLog::cFileName), older(DataPath() / "analytics.jsonl.1");
        // Counts line ends rather than numbered reports, because the limit of 2 x 10 = 20 applies
        // to both files together with the game's own reports included.
        const auto count = [](std::ifstream& in) { return std::count(std::istreambuf_iterator<char>(in), {}, '\n'); };
        EXPECT_LT(count(current_file) + count(older), 20) << "fewer than twice as many reports of any kind";
    }
}

} // namespace
