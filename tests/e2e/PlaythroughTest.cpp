// End to end: one player's first nine levels in one run of the built binary, then a second run
// that carries on from the save. The script plays as a person would: it waits for each button to
// be tappable, taps START, steers with drags, answers the offers and the win panel's claim with a
// finished video or declines them, holds a finger on the chest and picks a small chest, and keeps
// a state dump at every step. Every wait has a time limit, so a flow that gets stuck ends the run
// with an error line that names what never showed.
#include "support/AnalyticsReports.h"
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// What the player meets and does in one level. The default offer list decides the offers; the
// chest levels are those that lay a final box (every third) and whose box the steering below reaches.
struct LevelPlan {
    int level;
    const char* startOffer = nullptr; // the offer panel at the level start, or null
    bool takeStartOffer = false;
    const char* endOffer = nullptr; // the offer panel over the win panel, or null
    bool takeEndOffer = false;
    const char* claimOffer = nullptr; // "take" or "decline" the claim offer (claim bar full), or null
    bool chest = false;
    bool claimWithVideo = false; // the win panel's CLAIM, else its late collect button
    bool skipClaimVideo = false; // CLAIM, the video skipped, then the collect button it brings
    bool visitShop = false;
    std::set<std::string> offerMoments{}; // the offers this level shows
};

const std::vector<LevelPlan> cPlan = {
    {.level = 1},
    {.level = 2,
     .startOffer = "SpecialOfferPanel",
     .takeStartOffer = true,
     .claimWithVideo = true,
     .offerMoments = {"Start"}},
    {.level = 3, .startOffer = "ToolPackPanel", .chest = true, .offerMoments = {"StartMini"}},
    {.level = 4,
     .startOffer = "BetterWelderPanel",
     .takeStartOffer = true,
     .endOffer = "SpecialOfferPanel",
     .claimOffer = "decline",
     .claimWithVideo = true,
     .offerMoments = {"StartWithBetterWelder", "End", "Claim"}},
    {.level = 5, .startOffer = "RareWelderPanel", .visitShop = true, .offerMoments = {"RareWelder"}},
    {.level = 6, .endOffer = "ToolPackPanel", .takeEndOffer = true, .chest = true, .offerMoments = {"EndMini"}},
    {.level = 7, .skipClaimVideo = true},
    {.level = 8, .startOffer = "SpecialOfferPanel", .claimOffer = "take", .offerMoments = {"Start", "Claim"}},
    {.level = 9}, // its run welds no whole gem (nor does level 1's): no claim is offered
};

// The levels that open with a lesson on the tutorial panel: those that bring in a road feature.
bool TeachesALesson(int level) { return level <= 4 || level == 6 || level == 7 || level == 9; }

// Builds an input script out of waits and actions timed from the last wait.
class ScriptBuilder {
public:
    explicit ScriptBuilder(std::filesystem::path dumps) : mDumps(std::move(dumps)) {}

    void Wait(const std::string& name, double timeout) { mActions.push_back({{"wait", name}, {"timeout", timeout}}); }
    void Tap(double at, const std::string& name) { mActions.push_back({{"at", at}, {"tap", name}}); }
    void Ad(double at, const char* answer) { mActions.push_back({{"at", at}, {"ad", answer}}); }
    void Command(double at, const char* command) { mActions.push_back({{"at", at}, {"command", command}}); }
    void Dump(const std::string& name, double at = 0.0) {
        mActions.push_back({{"at", at}, {"command", "dump"}, {"argument", (mDumps / (name + ".json")).string()}});
    }
    void Drag(double at, float fromX, float toX, double duration) {
        mActions.push_back(
            {{"at", at},
             {"drag", {{"finger", 0}, {"from", {fromX, 600}}, {"to", {toX, 600}}, {"duration", duration}}}});
    }
    void Touch(double at, int finger, const char* phase, float x, float y) {
        mActions.push_back({{"at", at}, {"touch", {{"finger", finger}, {"phase", phase}, {"x", x}, {"y", y}}}});
    }
    // Taps the claim button of an offer or of the win panel and watches the video to its end.
    void WatchVideo(const std::string& claimButton) {
        Tap(0.3, claimButton);
        Ad(1.0, "finished");
    }
    void Decline(const std::string& loseItButton) {
        Wait(loseItButton, 10);
        Tap(0.2, loseItButton);
    }
    std::string Text() const { return json{{"actions", mActions}}.dump(1); }

private:
    std::filesystem::path mDumps;
    json mActions = json::array();
};

// Waits for the offer panel, dumps the state under `dumpName`, then watches its video or
// declines it with its lose-it button.
void AnswerOffer(ScriptBuilder& script, const std::string& panel, bool take, double timeout,
                 const std::string& dumpName) {
    script.Wait(panel + "Claim", timeout);
    script.Dump(dumpName);
    if (take)
        script.WatchVideo(panel + "Claim");
    else
        script.Decline(panel + "LoseIt");
}

void PlayLevel(ScriptBuilder& script, const LevelPlan& plan) {
    const std::string n = std::to_string(plan.level);
    bool runStartsFromTheOffer = false;
    if (plan.startOffer) {
        AnswerOffer(script, plan.startOffer, plan.takeStartOffer, 20, "offer" + n);
        // A better welder, once taken, begins the run with its own start button.
        runStartsFromTheOffer = plan.takeStartOffer && std::string(plan.startOffer) == "BetterWelderPanel";
    }
    const std::string startButton = runStartsFromTheOffer ? "OfferStartButton" : "StartButton";
    if (plan.visitShop) {
        script.Wait("ShopButton", 30);
        script.Tap(0.2, "ShopButton");
        script.Tap(0.5, "RubyTile");
        script.Tap(0.8, "ShopCloseButton");
    }
    script.Wait(startButton, 30);
    script.Dump("start" + n);
    script.Tap(0.3, startButton);
    // Steering: a nudge to one side at the start and a smaller one back after a few seconds, a
    // little different from level to level.
    const float first = 185.0f * static_cast<float>(plan.level % 3 - 1); // reference pixels
    const float second = plan.level % 2 == 0 ? 148.0f : -148.0f;
    script.Drag(0.6, 540, 540 + first, 1.0);
    script.Drag(8.0, 540, 540 + second, 0.5);
    script.Dump("run" + n, 3.0);

    if (plan.endOffer) AnswerOffer(script, plan.endOffer, plan.takeEndOffer, 90, "endOffer" + n);
    if (plan.chest) {
        script.Wait("HoldArea", 90);
        script.Dump("final" + n);
        // Two seconds of holding open the chest; the finger stays down a little longer.
        script.Touch(0.5, 1, "began", 540, 1400);
        script.Touch(3.0, 1, "ended", 540, 1400);
        script.Wait("SmallChest2", 20);
        script.Tap(0.2, "SmallChest2");
        script.Wait("ChestLoseItButton", 20);
        script.Tap(0.2, "ChestLoseItButton");
    } else {
        script.Wait("NextButton", plan.endOffer ? 20 : 90);
        script.Dump("final" + n);
        script.Tap(0.3, "NextButton");
    }
    if (plan.claimOffer) {
        script.Wait("ClaimOfferPanelClaim", 20);
        script.Dump("claimOffer" + n);
        if (std::string(plan.claimOffer) == "take")
            script.WatchVideo("ClaimOfferPanelClaim");
        else
            script.Decline("ClaimOfferPanelLoseIt");
    }
    if (plan.claimWithVideo) {
        script.Wait("ClaimButton", 20);
        script.Dump("win" + n);
        script.WatchVideo("ClaimButton");
    } else if (plan.skipClaimVideo) {
        script.Wait("ClaimButton", 20);
        script.Dump("win" + n);
        script.Tap(0.3, "ClaimButton");
        script.Ad(1.0, "skipped");
        script.Wait("LoseItButton", 1); // the claim stopped its timer: a skipped video brings it at once
        script.Tap(0.2, "LoseItButton");
    } else {
        script.Wait("LoseItButton", 20);
        script.Dump("win" + n);
        script.Tap(0.2, "LoseItButton");
    }
}

class PlaythroughTest : public ::testing::Test {
protected:
    std::filesystem::path Data() const { return mWork.Path() / "data"; }
    std::filesystem::path Dumps() const { return mWork.Path() / "dumps"; }

    TestSupport::GameRun Run(const ScriptBuilder& script, const char* name) {
        const auto file = mWork.Path() / (std::string(name) + ".json");
        TestSupport::WriteFile(file, script.Text());
        // The levels' chests follow the gems a run earns, and the plan above was made with a
        // Rate of 0.3 s to 0.08 s and an Income of 1 to 6 over thirty levels each, the Rate gates
        // asking 2, 2, 3, 3, 3, 4, ... notes a level: the economy is held there whatever the
        // defaults are tuned to.
        const auto remote = mWork.Path() / "remote-config.json";
        json rate = json::array(), income = json::array(), steps = json::array();
        for (int i = 0; i < 30; ++i) {
            rate.push_back({{"Money", 50 + 10 * i}, {"Value", 0.3 - 0.22 * i / 29.0}});
            income.push_back({{"Money", 45 + 10 * i}, {"Value", 1.0 + 5.0 * i / 29.0}});
        }
        for (int i = 0; i < 80; ++i) steps.push_back(i < 20 ? 2 + (i + 1) / 3 : i < 40 ? 9 : 10);
        TestSupport::WriteFile(remote, json{{"WeldRateEconomy", json{{"WeldRateEconomyList", rate}}.dump()},
                                            {"IncomeEconomy", json{{"IncomeEconomyList", income}}.dump()},
                                            {"WeldRateGateStepInterval", json{{"StepInterval", steps}}.dump()}}
                                           .dump());
        // Frames are a backstop only: every wait has its own limit, and the script ends the run.
        return TestSupport::RunWeldrun(mWork.Path(), 90000, Data(),
                                       "--remote-config '" + remote.string() + "' --script '" + file.string() + "'");
    }
    json Dump(const std::string& name) const {
        const auto file = Dumps() / (name + ".json");
        if (!std::filesystem::exists(file)) return nullptr;
        return json::parse(TestSupport::ReadFile(file));
    }
    json SavedStore() const { return TestSupport::StoredSaveStore(Data()); }
    static json Saved(const json& store, const std::string& table, const std::string& key) {
        return TestSupport::SavedValue(store, table, key);
    }
    static int Money(const json& dump) { return dump["save"]["int"]["Money"].get<int>(); }
    static std::string Errors(const TestSupport::GameRun& run) {
        std::string errors;
        for (const std::string& line : run.LogLines("[error] "))
            errors += line + "\n";
        return errors;
    }
    // The money the publisher reports say a source paid in the level (by the save's level number
    // when paid: the win panel pays after the next level is set up).
    int Paid(const std::string& source, int level) const {
        int paid = 0;
        for (const json& report : TestSupport::PelinorReports(Data() / "analytics.jsonl", source)) {
            if (report["level"] != level) continue;
            for (const json& parameter : report["params"])
                if (parameter["key"] == "amount") paid += parameter["long"].get<int>();
        }
        return paid;
    }

    TestSupport::TempFolder mWork;
};

TEST_F(PlaythroughTest, NineLevelsInARowThenARestartCarriesOnFromTheSave) {
    std::filesystem::create_directories(Dumps());
    ScriptBuilder script(Dumps());
    for (const LevelPlan& plan : cPlan)
        PlayLevel(script, plan);
    script.Wait("StartButton", 30);
    script.Dump("start10");
    script.Command(0.1, "quit");
    const TestSupport::GameRun run = Run(script, "playthrough");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(Errors(run), "") << "no error line in the whole playthrough";

    const std::set<std::string> startPanels{"CoreInGamePanel", "UpgradeUIPanelForBegining"};
    int videos = 0, skipped = 0;
    for (const LevelPlan& plan : cPlan) {
        SCOPED_TRACE("level " + std::to_string(plan.level));
        const std::string n = std::to_string(plan.level);
        const json start = Dump("start" + n), ran = Dump("run" + n), final = Dump("final" + n), win = Dump("win" + n),
                   next = Dump("start" + std::to_string(plan.level + 1));
        ASSERT_FALSE(start.is_null() || ran.is_null() || final.is_null() || win.is_null() || next.is_null())
            << "the run got stuck in this level:\n"
            << Errors(run);

        // The start screen: the level is up and nothing of the last level is still open.
        EXPECT_EQ(start["level"]["level"], plan.level);
        EXPECT_EQ(start["level"]["state"], "Playing");
        EXPECT_EQ(start["loadingScreen"], false);
        for (const json& panel : start["panels"])
            EXPECT_TRUE(startPanels.contains(panel) || (TeachesALesson(plan.level) && panel == "TutorialPanel"))
                << "open at the start: " << start["panels"];
        EXPECT_TRUE(start["offers"]["openPanels"].empty()) << start["offers"];
        EXPECT_EQ(start["win"]["open"], false);
        EXPECT_EQ(start["chest"]["state"], "Idle");
        EXPECT_EQ(start["chest"]["cameraShown"], false);
        EXPECT_EQ(start["shop"]["open"], false);

        // Running: the in-level overlay only (the first level's tutorial beside it).
        for (const json& panel : ran["panels"])
            EXPECT_TRUE(panel == "CoreInGamePanel" || (TeachesALesson(plan.level) && panel == "TutorialPanel"))
                << "open over the run: " << ran["panels"];
        EXPECT_EQ(ran["character"]["started"], true);

        // The level ended as won and the win panel is up.
        EXPECT_EQ(final["level"]["state"], "Won");
        EXPECT_EQ(final["final"]["boxTriggered"], plan.chest) << final["final"];
        EXPECT_EQ(win["level"]["level"], plan.level);
        EXPECT_EQ(win["win"]["open"], true);
        EXPECT_EQ(win["panels"], json::array({"WinPanel"})) << "only the win panel is open at the level end";
        EXPECT_TRUE(win["offers"]["openPanels"].empty()) << win["offers"];
        EXPECT_EQ(win["chest"]["cameraShown"], false);

        // Offers: this level shows the ones of the list and no other.
        for (const json* dump : {&start, &ran, &final, &win})
            for (const auto& [moment, shown] : (*dump)["offers"]["shown"].items()) {
                if (shown["level"] == plan.level) {
                    EXPECT_TRUE(plan.offerMoments.count(moment)) << moment << " shown: " << (*dump)["offers"];
                }
            }
        for (const std::string& moment : plan.offerMoments)
            EXPECT_EQ(win["offers"]["shown"][moment]["level"], plan.level) << moment << ": " << win["offers"];

        // Money grows only by what was paid: the final's credit and the chest's gems up to the
        // win panel, then the win panel's amount (claimed or collected).
        const int chestGems = Paid("chest_gem", plan.level);
        EXPECT_EQ(Money(win), Money(start) + final["final"]["credited"].get<int>() + chestGems);
        // The collect button sets the next level up before it pays; the claim pays first.
        const int winPayment =
            plan.claimWithVideo ? Paid("claim_ad_button", plan.level) : Paid("no_thanks_button", plan.level + 1);
        EXPECT_EQ(Money(next), Money(win) + winPayment);
        EXPECT_GE(winPayment, win["win"]["earnMoney"].get<int>()) << "the claim pays at least the plain amount";
        if (!plan.claimWithVideo) {
            EXPECT_EQ(winPayment, win["win"]["earnMoney"].get<int>());
        }

        skipped += plan.skipClaimVideo;
        videos += plan.takeStartOffer + plan.takeEndOffer + plan.claimWithVideo +
                  (plan.claimOffer && std::string(plan.claimOffer) == "take");
    }

    const json last = Dump("start10");
    ASSERT_FALSE(last.is_null());
    EXPECT_EQ(last["ads"]["player"]["rewardedResults"]["Finished"], videos);
    EXPECT_EQ(last["ads"]["player"]["rewardedResults"]["Skipped"], skipped);
    EXPECT_GT(Money(last), 0);
    // What the videos granted is saved: the Golden start offer's material with two Rate and three
    // Power levels, the end tool pack's two Income and two Accuracy levels, and the claim offer's
    // Bronz, equipped last. Nothing was bought, so no other stat moved.
    const json store = SavedStore();
    EXPECT_EQ(Saved(store, "ID", "Level"), 10);
    EXPECT_EQ(Saved(store, "ID", "Money"), Money(last));
    EXPECT_EQ(Saved(store, "ID", "MainOfferType"), 5) << "Bronz is equipped";
    EXPECT_EQ(last["shop"]["owned"], json::array({"Bronz", "Golden"}));
    const std::map<std::string, int> stats{{"Power", 3}, {"Rate", 2}, {"Income", 2}, {"Accuracy", 2}, {"Size", 0}};
    for (const auto& [stat, level] : stats)
        EXPECT_EQ(Saved(store, "ID", stat), level) << stat;

    // A second start of the binary carries on at level 10 with the same balance, stats and skins,
    // and plays that level through.
    ScriptBuilder again(Dumps());
    again.Wait("StartButton", 30);
    again.Dump("resumed");
    PlayLevel(again, {.level = 10});
    again.Wait("StartButton", 30);
    again.Dump("start11");
    again.Command(0.1, "quit");
    const TestSupport::GameRun resumed = Run(again, "resume");
    ASSERT_EQ(resumed.exitCode, 0) << resumed.log;
    EXPECT_EQ(Errors(resumed), "");
    const json back = Dump("resumed");
    ASSERT_FALSE(back.is_null()) << resumed.log;
    EXPECT_EQ(back["level"]["level"], 10);
    EXPECT_EQ(Money(back), Money(last));
    EXPECT_EQ(back["save"], last["save"]) << "every saved value as the first run left it";
    EXPECT_EQ(back["shop"]["owned"], last["shop"]["owned"]);
    EXPECT_EQ(back["shop"]["equipped"], last["shop"]["equipped"]);
    EXPECT_EQ(back["upgrades"]["stats"], last["upgrades"]["stats"]);
    const json eleventh = Dump("start11");
    ASSERT_FALSE(eleventh.is_null()) << "level 10 did not end:\n" << Errors(resumed);
    EXPECT_EQ(eleventh["level"]["level"], 11);
    EXPECT_EQ(Money(eleventh),
              Money(back) + Dump("final10")["final"]["credited"].get<int>() + Paid("no_thanks_button", 11));
}

} // namespace
