// The win panel and its claim offer in the running game: the progress picture by level, the
// needle's amounts, the claim through a rewarded ad against the plain collect after an
// interstitial, the display setting that skips the loading screen, and the late collect button.
//
// The level end is driven as the final sequence ends it (GameManager::Win(true, 0)); with no box
// hit the hand-over opens the ending upgrade view, whose next button shows the panel for real.
#include "support/AnalyticsReports.h"
#include "support/GameFixture.h"

#include "core/loading/LoadingManager.h"
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/win/ClaimButtonEvent.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/WinPanel.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/VQAdvertisementManager.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using namespace Zalt::Core;
using nlohmann::json;

namespace {

constexpr int cSecond = 60; // frames

// Boots the real game with a fixed income and gives the tests short ways to earn gems, win the
// level and reach the open panel. The usual order is BootPlaying, EarnGems, WinAndShowPanel,
// StepThroughFill: gems have to be earned before the panel shows, because a run without them gets
// no gauge.
class WinPanelTest : public TestSupport::GameFixture {
protected:
    // Every paying weld of the run earns 40 gems.
    void BootPlaying() {
        // The price table is JSON inside a string, as the remote config expects it. With its
        // single entry, each whole weld is worth 40 gems, the figure all amounts below start from.
        WriteRemoteConfig({{"IncomeEconomy", json{{"IncomeEconomyList", {{{"Money", 10}, {"Value", 40.0f}}}}}.dump()}});
        Boot();
        ASSERT_TRUE(StepUntilPlaying()) << "the game did not reach play";
    }
    // These accessors look everything up afresh and dereference without a check. They need a
    // booted game, and stay right after the reboot in the test that runs twice.
    UIManager& UI() { return *Service<UIManager>(); }
    WinPanel& Panel() { return *UI().FindPanel<WinPanel>(); }
    ClaimManager& Claim() { return *Service<ClaimManager>(); }
    UpgradeManager& Upgrades() { return *Service<UpgradeManager>(); }
    ClaimButtonEvent& Gauge() { return *Panel().GetClaimButtonEvent(); }
    Zalt::InGame::Character& Body() {
        return *Game().GetInGameManager<Zalt::InGame::InGameCharacterManager>()->GetCharacter();
    }
    // The run's gems as paying welds earn them: 40 for a whole weld, 40 / i for a split one.
    void EarnGems(int splits = 1) { Body().WeldTextNumChange(splits); }
    Pelinor::VQAdvertisementManager& Ads() { return *Pelinor::VQAdvertisementManager::Instance; }

    // The run is won; the hand-over finds no offer and no box and opens the ending upgrade view,
    // whose next button shows the panel and starts the claim progress.
    void WinAndShowPanel() {
        // The three steps depend on each other: the win opens the ending upgrade view, that view's
        // button opens the panel, and only then are there claim buttons to use. The check that the
        // panel is closed in between proves that the button opened it.
        Game().Win(true, 0);
        auto& begin = *UI().FindPanel<UpgradeUIPanelForBegining>();
        ASSERT_TRUE(begin.IsPanelOpen()) << "no box was hit: the ending upgrade view opens";
        ASSERT_FALSE(Panel().IsPanelOpen()) << "the hand-over hides the panel again";
        begin.NextButtonOnClickForEnd();
        ASSERT_TRUE(Panel().IsPanelOpen());
    }
    // Until the fill has ended and the needle swings (one frame later than the fill's second).
    void StepThroughFill() {
        // The limit of two seconds is twice the length of the fill, so a fill that never ends
        // fails here instead of hanging. The extra frame lets the gauge appear and set its first
        // amounts.
        ASSERT_TRUE(StepUntil([this] { return !Claim().IsFilling(); }, 2 * cSecond));
        Step();
    }
    std::vector<json> Reports(const std::string& name) {
        // Reads the analytics log back from the data folder and keeps the reports with this name,
        // so the tests check what was really written.
        return TestSupport::PelinorReports(DataPath() / Pelinor::AnalyticsLog::cFileName, name);
    }
    static json Param(const json& report, const std::string& key) {
        return TestSupport::ReportParam(report, key);
    }
};

TEST_F(WinPanelTest, TheProgressPictureFillsAQuarterTowardsEveryFourthLevel) {
    BootPlaying();
    EarnGems(); // a run with gems: the gauge follows the fill
    struct Case {
        int level;
        float from;
        const char* fromText;
        const char* toText;
    };
    // The start is the remainder of (level - 1) / 4 in quarters: level 5 gives 4 % 4 = 0 and
    // starts empty again, level 8 gives 7 % 4 = 3 and starts at 0.75. Each fill adds one quarter.
    const Case cases[] = {{1, 0.0f, "%0", "%25"},    {2, 0.25f, "%25", "%50"}, {3, 0.5f, "%50", "%75"},
                          {4, 0.75f, "%75", "%100"}, {5, 0.0f, "%0", "%25"},   {8, 0.75f, "%75", "%100"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Data().SetLevel(c.level);
        // Restarts the progress for the level just set, without playing that level. It must also
        // hide the gauge that the previous case left visible.
        Claim().OpenLoadingClaimOffer();
        EXPECT_FLOAT_EQ(Claim().FillValue(), c.from);
        EXPECT_EQ(Claim()._fillRateText->text, c.fromText);
        EXPECT_FALSE(Claim().IsMultiplierShown()) << "the gauge waits for the fill";

        Step(cSecond / 2);
        EXPECT_GT(Claim().FillValue(), c.from);
        EXPECT_LT(Claim().FillValue(), c.from + 0.25f);
        StepThroughFill();
        // Exact equality is possible because quarters have an exact float value. The fill has to
        // end by setting its target, as a sum of frame steps would land slightly beside it.
        EXPECT_EQ(Claim().FillValue(), c.from + 0.25f) << "the fill ends on its quarter exactly";
        EXPECT_FLOAT_EQ(Claim()._fillImage->fillAmount, c.from + 0.25f);
        EXPECT_EQ(Claim()._fillRateText->text, c.toText);
        EXPECT_FLOAT_EQ(Data().GetValue<float>(ClaimManager::ClaimOfferKey), c.from + 0.25f);
        EXPECT_TRUE(Claim().IsMultiplierShown());
        EXPECT_EQ(Claim()._claimAnimator->speed, 1.0f) << "the needle swings";
    }
    // Level 0 leaves the same remainder as level 4, hence 0.75. For -1 the remainder is negative
    // in C++, and (-1 - 1) / 4 gives -0.5.
    EXPECT_FLOAT_EQ(ClaimManager::StartValue(0), 0.75f);
    EXPECT_FLOAT_EQ(ClaimManager::StartValue(-1), -0.5f) << "a negative remainder falls back to (L - 1) / 4";
}

TEST_F(WinPanelTest, TheNeedleOffersTheRunsGemsTimesItsZoneAndTheTruncatedGems) {
    BootPlaying();
    EarnGems();
    WinAndShowPanel();
    StepThroughFill();
    EXPECT_EQ(Gauge().GetMoneyMultiplier(), 2.0f) << "the swing starts in its first zone";
    EXPECT_EQ(Gauge().EarnMoney, 40) << "this run's amounts as soon as the gauge shows";
    EXPECT_EQ(Gauge().OfferMoney, 80);
    // A fifth of a second plus two frames, 14 in all, to be surely past the border between the
    // first and second zone.
    Step(cSecond / 5 + 2);
    EXPECT_EQ(Gauge().GetMoneyMultiplier(), 3.0f) << "a fifth of the gauge further on";

    struct Case {
        int splits; // 0: no weld
        float multiplier;
        float gems; // after this case's weld
        int offer;
        int earn;
    };
    // A whole weld and one split by seven: 40 + 5.714 = 45.714 gems, a fraction that makes
    // truncation visible.
    const float split = 40.0f + 40.0f / 7.0f;
    // 45.714 times 3 is 137.14 and times 5 is 228.57. The last offer must be 228 and the plain
    // amount 45, where rounding would give 229 and 46. The offer is made from the full gems: 45
    // times 5 would be only 225.
    const Case cases[] = {{0, 2.5f, 40.0f, 100, 40}, {7, 3.0f, split, 137, 45}, {0, 5.0f, split, 228, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        if (c.splits > 0) EarnGems(c.splits);
        ASSERT_NEAR(Body().GetGem(), c.gems, 1e-4f);
        // Recomputes both amounts from the current gems, so the weld of the case has to come
        // before it. No frame runs until the checks, so the swinging needle can't change the
        // multiplier again.
        Gauge().SetMoneyMultiplier(c.multiplier);
        EXPECT_EQ(Gauge().OfferMoney, c.offer);
        EXPECT_EQ(Gauge().EarnMoney, c.earn);
        EXPECT_EQ(Gauge().OfferedMoney->text, std::to_string(c.offer));
        EXPECT_EQ(Gauge().EarnedMoney->text, std::to_string(c.earn));
    }
}

// 40 gems with the needle frozen on 2.5: the claim pays 100 after the ad, the plain collect 40.
TEST_F(WinPanelTest, ClaimingPaysTheMultipliedGemsOnceTheAdHasFinished) {
    BootPlaying();
    // An ad must be ready before the claim. Without one the claim would show the collect button at
    // once, which is a different path with its own test.
    ASSERT_TRUE(StepUntil([this] { return Ads().isRewardedVideoAvailable(); }));
    // A known balance, so that the sums are easy to follow: 500 plus 40 times 2.5 gives 600.
    Upgrades().SetMoney(500);
    EarnGems();
    WinAndShowPanel();
    StepThroughFill();
    Gauge().SetMoneyMultiplier(2.5f);
    const int level = Data().GetLevel();

    Panel().ClaimButton();
    EXPECT_EQ(Claim()._claimAnimator->speed, 0.0f) << "the needle freezes";
    EXPECT_EQ(Reports("rw_ad_claimbutton").size(), 1u);
    // Longer than the three seconds after which the collect button normally comes. The claim must
    // have cancelled that wait, or the player could collect while the ad is open.
    Step(cSecond * 4);
    EXPECT_FALSE(Claim().IsLoseItShown()) << "the claim stopped the late button";
    EXPECT_EQ(Upgrades().GetMoney(), 500) << "nothing before the ad has finished";
    ASSERT_TRUE(Ads().Answer(VQRewardedAdResult::Finished));
    // The answer is not paid out within the call itself, so the game gets two frames to handle it.
    Step(2);
    EXPECT_EQ(Upgrades().GetMoney(), 600);
    EXPECT_TRUE(Service<LoadingManager>()->IsOpen());
    const std::vector<json> reports = Reports("claim_ad_button");
    ASSERT_EQ(reports.size(), 1u);
    // The report carries both the amount won and the balance after it, so the balance must be
    // raised before the report is made.
    EXPECT_EQ(Param(reports[0], "amount")["long"], 100);
    EXPECT_EQ(Param(reports[0], "finalAmount")["long"], 600);
    EXPECT_EQ(Data().GetLevel(), level + 1) << "the next level is created";
    EXPECT_FALSE(Panel().IsPanelOpen());
    // One more frame, to catch a collect button that the end of the ad might bring up late.
    Step();
    EXPECT_FALSE(Claim().IsLoseItShown()) << "a paid claim leaves no collect button behind";
}

TEST_F(WinPanelTest, TheLateCollectButtonPaysThePlainGemsAfterAnInterstitial) {
    BootPlaying();
    Upgrades().SetMoney(500);
    EarnGems();
    WinAndShowPanel();
    StepThroughFill();
    // The multiplier is set although this path must ignore it: the collect pays 40 and leads to
    // 540, while using 2.5 by mistake would lead to 600.
    Gauge().SetMoneyMultiplier(2.5f);
    const int level = Data().GetLevel();

    Step(cSecond * 3);
    ASSERT_TRUE(Claim().IsLoseItShown());
    // Goes through the UI system instead of calling the handler, so it also proves that the button
    // can be reached by a tap and is connected. The payment is checked without another step.
    ASSERT_TRUE(World().UI().Tap(Claim()._loseItButton->GetGameObject()));
    EXPECT_EQ(Upgrades().GetMoney(), 540);
    EXPECT_FALSE(Claim().IsLoseItShown());
    EXPECT_FALSE(Claim().IsMultiplierShown());
    const std::vector<json> reports = Reports("no_thanks_button");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Param(reports[0], "amount")["long"], 40);
    EXPECT_EQ(Param(reports[0], "finalAmount")["long"], 540);
    EXPECT_EQ(Data().GetLevel(), level + 1) << "the next level is created";
    EXPECT_FALSE(Panel().IsPanelOpen());
}

TEST_F(WinPanelTest, TheCollectTapSkipsTheLoadingScreenAndThePoolsWithoutTheMoneyVariant) {
    // Each variant needs a game of its own, since the setting is changed in the content before the
    // boot. The Shutdown at the end of the loop clears the way for the next one.
    for (const bool withMoney : {true, false}) {
        SCOPED_TRACE(withMoney ? "with money" : "without money");
        UseContentCopy();
        EditContent("settings/GeneralGameSettings.json",
                    [&](json& settings) { settings["UISettings"]["WinLevelWithMoney"] = withMoney; });
        BootPlaying();
        EXPECT_EQ(Panel()._winWithMoneyText->ActiveSelf(), withMoney);
        EXPECT_EQ(Panel()._winWithoutMoneyText->ActiveSelf(), !withMoney);
        WinAndShowPanel();
        StepThroughFill();
        MoneyPool& icons = *Service<PoolManager>()->GetPool<MoneyPool>();
        // One icon is taken out by hand so that clearing the pools leaves a trace: the count falls
        // to 0 if they are cleared and stays at 1 if not.
        ASSERT_NE(icons.GetFromPool(), nullptr);
        const int level = Data().GetLevel();

        Panel().OnClickForWinButton();
        EXPECT_EQ(Data().GetLevel(), level + 1);
        EXPECT_EQ(Service<LoadingManager>()->IsOpen(), withMoney);
        EXPECT_EQ(icons.HandedOutCount(), withMoney ? 0u : 1u) << "only the money variant clears the pools";
        Shutdown();
    }
}

TEST_F(WinPanelTest, TheCollectButtonComesThreeSecondsAfterTheFill) {
    BootPlaying();
    EarnGems();
    WinAndShowPanel();
    EXPECT_FALSE(Claim().IsLoseItShown());
    StepThroughFill();
    // 178 frames, two short of three seconds, then the last two. Together they fix the moment to
    // within two frames.
    Step(3 * cSecond - 2);
    EXPECT_FALSE(Claim().IsLoseItShown());
    Step(2);
    EXPECT_TRUE(Claim().IsLoseItShown());
}

// After a run without gems there is nothing to multiply: no gauge offering a video for
// "CLAIM 0", and the plain way on shows at once.
TEST_F(WinPanelTest, ARunWithoutGemsOffersNoVideoAndTheWayOnAtOnce) {
    BootPlaying();
    // No EarnGems before this, so the run ends with 0 gems. The fill still plays, and the collect
    // button must then show without the usual three seconds.
    WinAndShowPanel();
    StepThroughFill();
    EXPECT_FALSE(Claim()._multiplierPanel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Claim().IsLoseItShown());
}

// With no rewarded ad to play, the frozen needle would leave no way on: the collect button
// shows at once.
TEST_F(WinPanelTest, AClaimWithNoAdReadyBringsTheCollectButtonAtOnce) {
    UseContentCopy();
    // Tells the ad player that it has no rewarded video. The edit has to be made before the boot
    // to take effect in this game.
    EditContent("settings/Publisher.json", [](json& settings) { settings["AdPlayer"]["RewardedAvailable"] = false; });
    BootPlaying();
    EarnGems();
    WinAndShowPanel();
    StepThroughFill();
    Panel().ClaimButton();
    EXPECT_EQ(Claim()._claimAnimator->speed, 0.0f);
    EXPECT_TRUE(Claim().IsLoseItShown());
    // The press is reported even though no ad could be played: the report counts the button, not
    // the video.
    EXPECT_EQ(Reports("rw_ad_claimbutton").size(), 1u);
}

TEST_F(WinPanelTest, ASkippedClaimAdPaysNothingAndLeavesThePlainCollect) {
    BootPlaying();
    ASSERT_TRUE(StepUntil([this] { return Ads().isRewardedVideoAvailable(); }));
    EarnGems();
    WinAndShowPanel();
    StepThroughFill();
    // Twice 40 would pay 80. A skipped ad must pay none of it, and the collect afterwards brings
    // only the plain 40.
    Gauge().SetMoneyMultiplier(2.0f);
    const int money = Upgrades().GetMoney();
    Panel().ClaimButton();
    ASSERT_TRUE(Ads().Answer(VQRewardedAdResult::Skipped));
    Step(2);
    EXPECT_EQ(Upgrades().GetMoney(), money);
    // Only two frames have passed since the answer, so the button is there because the ad was
    // skipped and not because three seconds ran out.
    EXPECT_TRUE(Claim().IsLoseItShown());
    EXPECT_TRUE(Panel().IsPanelOpen());
    ASSERT_TRUE(World().UI().Tap(Claim()._loseItButton->GetGameObject()));
    EXPECT_EQ(Upgrades().GetMoney(), money + 40);
}

// The flying-money routine is not part of the level end's flow; started on its own it flies one
// icon per coin (25 at most), pays the handed-over money and moves on to the next level.
TEST_F(WinPanelTest, TheFlyingMoneyPaysTheHandedOverMoneyAndMovesOn) {
    BootPlaying();
    MoneyPool& icons = *Service<PoolManager>()->GetPool<MoneyPool>();
    const int money = Upgrades().GetMoney();
    const int level = Data().GetLevel();
    // More than the limit of 25 icons, so the test shows both that the number of icons is capped
    // and that the full 30 is paid all the same.
    Panel().SetMoney(30);
    Panel().StartRoutine(Panel().WinMoney());
    // Checked before any step: starting the routine runs it to its first wait, and by then all
    // icons are out.
    EXPECT_EQ(icons.HandedOutCount(), static_cast<size_t>(WinPanel::cMaxFlyingMoney));
    ASSERT_TRUE(StepUntil([&] { return Upgrades().GetMoney() != money; }, 3 * cSecond));
    EXPECT_EQ(Upgrades().GetMoney(), money + 30);
    // The next level comes two seconds after the payment. 118 frames are still too early, and
    // three more take it past the mark.
    Step(2 * cSecond - 2);
    EXPECT_EQ(Data().GetLevel(), level);
    Step(3);
    EXPECT_EQ(Data().GetLevel(), level + 1);
    EXPECT_TRUE(Panel().IsWaitingForMoney());
}

TEST_F(WinPanelTest, TheFillPictureAndTheSavedClaimRewards) {
    BootPlaying();
    Panel().SetFillImage("star");
    EXPECT_EQ(Panel()._backImage->sprite, "star");
    EXPECT_EQ(Panel()._backImage->color, Engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Panel()._fillImage->sprite, "star");

    Panel().SetMoney(12);
    EXPECT_EQ(Panel()._earnMoneyText->text, "12");

    Claim().InitializeData();
    // Starts with a value that no check below expects, so the result can only come from
    // IsThereAnyUpgrade writing to its parameter.
    WeldBallType type = WeldBallType::Empty;
    ASSERT_TRUE(Claim().IsThereAnyUpgrade(type));
    EXPECT_EQ(type, WeldBallType::Cobalt) << "the default list: Cobalt, Bronz, Gin, Ruby";
    EXPECT_TRUE(StoredSave().find("\"ClaimOfferData\",\"V\":\"\"") != std::string::npos) << "the default is not saved";

    // The first reward is marked as used, so the search has to pass over it and return the second.
    // Saved data replaces the default list, but only once InitializeData has read it.
    Data().SetValue<std::string>(
        ClaimManager::ClaimOfferDataKey,
        R"({"ClaimOfferJsonList":[{"WeldBallTypes":8,"Used":true},{"WeldBallTypes":3,"Used":false}]})");
    Claim().InitializeData();
    ASSERT_TRUE(Claim().IsThereAnyUpgrade(type));
    EXPECT_EQ(type, WeldBallType::Ruby);
    Data().SetValue<std::string>(ClaimManager::ClaimOfferDataKey,
                                 R"({"ClaimOfferJsonList":[{"WeldBallTypes":8,"Used":true}]})");
    Claim().InitializeData();
    // With every reward used the call returns false, and still overwrites type with Normal instead
    // of leaving the Ruby of the previous search.
    EXPECT_FALSE(Claim().IsThereAnyUpgrade(type));
    EXPECT_EQ(type, WeldBallType::Normal);
    EXPECT_EQ(Claim().GetClaimOffer(WeldBallType::Pearl), nullptr);
}


// The coin of each paying button stands beside its amount, never over it.
TEST_F(WinPanelTest, TheCoinIconsStandBesideTheAmountsOfTheirButtons) {
    BootPlaying();
    EarnGems();
    WinAndShowPanel();
    StepThroughFill();
    // Searches the direct children only, so each button's own coin is found although both carry
    // the same name. A missing child gives null, which the ASSERT below catches before any
    // rectangle is read.
    auto child = [](Engine::GameObject& parent, const char* name) -> Engine::GameObject* {
        for (Engine::Transform* c : parent.GetTransform().Children())
            if (c->GetGameObject().Name() == name) return &c->GetGameObject();
        return nullptr;
    };
    struct Case {
        const char* button;
        const char* amount;
    };
    for (const Case& c : {Case{"ClaimButton", "Offered"}, Case{"LoseItButton", "Earned"}}) {
        SCOPED_TRACE(c.button);
        Engine::GameObject* button = Scene().Find(c.button);
        ASSERT_NE(button, nullptr);
        Engine::GameObject* coin = child(*button, "Coin");
        Engine::GameObject* amount = child(*button, c.amount);
        ASSERT_TRUE(coin && amount);
        // Canvas rectangles share one coordinate space, so coin, amount and button can be compared
        // directly, wherever each is anchored.
        const Engine::Rect coinRect = coin->GetComponent<Engine::UIRect>()->CanvasRect();
        const Engine::Rect amountRect = amount->GetComponent<Engine::UIRect>()->CanvasRect();
        const Engine::Rect buttonRect = button->GetComponent<Engine::UIRect>()->CanvasRect();
        // The comparison of edges relies on this: with text aligned to the left, the first digit
        // stands at the left edge of the rectangle, and a longer amount grows away from the coin.
        ASSERT_EQ(amount->GetComponent<Engine::Text>()->align, Engine::TextAlign::Left) << "the amount starts at its left";
        EXPECT_LE(coinRect.max.x, amountRect.min.x) << "the coin reaches into the amount";
        EXPECT_GE(amountRect.min.x, buttonRect.min.x);
        EXPECT_LE(amountRect.max.x, buttonRect.max.x);
    }
}

} // namespace
