// The offer panels in the running game: what a finished video grants for each kind of offer,
// where the level goes on afterwards, the lose-it button's timer, and the analytics names.
#include "OfferFixture.h"

#include "core/save/SavedRanges.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "engine/World.h"
#include "liveops/ads/ADManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/shop/ShopManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "publisher/VQAdvertisementManager.h"
#include "ui/framework/UIItem.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace Zalt::Core;
using nlohmann::json;
using Pelinor::VQAdvertisementManager;
using TestSupport::OfferEntry;

namespace {

// Boots the game at a chosen level with a list of offer entries, presses the panel buttons and
// reads the outcome from the services. Most tests follow one path: the offer fills its panel, a
// video is finished or the offer is declined, and then saved stat levels, the current run's gate
// values, skins, reported event names and the next open view are compared. Saved levels (Upgrades)
// and run values (Gates) are checked apart, because a grant can touch one without the other.
// Videos need an available ad player first, so tests that watch one boot through the helper that
// waits for it.
class SpecialOfferPanelTest : public TestSupport::OfferFixture {
protected:
    // The savedInts array holds records with a key K and a value V that are in the save before the
    // game boots. The helper returns void because gtest's ASSERT macros can only be used in
    // functions that do.
    void BootWithVideos(int level, const json& offers, const json& savedInts = json::array()) {
        BootAt(level, offers, savedInts);
        // Availability comes some frames after boot. A press before that would start no video, and
        // WatchVideo would fail at its first check.
        ASSERT_TRUE(StepUntil([] { return VQAdvertisementManager::Instance->isRewardedVideoAvailable(); }));
    }
    // Presses the video button and watches the video to the end.
    void WatchVideo(SpecialOfferPanel& panel) {
        panel.RewardedButtonEvent();
        ASSERT_TRUE(Service<ADManager>()->IsRewardedRequesterWaiting()) << "a video should be playing";
        // The console command stands for the player reaching the end of the video. Nothing in this
        // helper waits for a real playing time.
        ASSERT_TRUE(World().Commands().Run("ad", "finished"));
        // The result counts as delivered once the ad manager no longer has a waiting requester.
        // One more frame then runs before the caller checks what was granted.
        ASSERT_TRUE(StepUntil([this] { return !Service<ADManager>()->IsRewardedRequesterWaiting(); }));
        Step();
    }
    // Looked up anew on each call, so no reference outlives the game that a Restart or Shutdown
    // ends.
    UpgradeManager& Upgrades() { return *Service<UpgradeManager>(); }
    ShopManager& Shop() { return *Service<ShopManager>(); }
    int StartButtonActive(SpecialOfferPanel& panel) { return panel.StartGameButton->ActiveSelf(); }
};

TEST_F(SpecialOfferPanelTest, AGoldenStartOfferUnlocksAndEquipsTheSkinRaisesBothStatsAndOpensTheStartPanel) {
    // An entry gives its index, its moment, its level and its main prize, then up to two pairs of
    // a stat and a length. Here that is WeldRate by 2 and Power by 3 on level 2.
    BootWithVideos(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Golden, MiniOfferType::WeldRate, 2,
                                              MiniOfferType::Power, 3)}));
    ASSERT_TRUE(BigPanel().IsShowing());
    ASSERT_FALSE(Shop().IsSkinBought(WeldBallType::Golden));
    // The run's own values are read before the grant and compared as differences, so the test does
    // not depend on what the gates start with.
    const int rate = Gates().Rate;
    const int power = Gates().Power;

    WatchVideo(BigPanel());
    // The event name is built around the prize: rw_ad_, then Golden, then popup. The plain name
    // belongs to the request, and the one ending in _claimed follows only when the reward is
    // granted.
    EXPECT_TRUE(Reported("rw_ad_Goldenpopup"));
    EXPECT_TRUE(Reported("rw_ad_Goldenpopup_claimed"));
    EXPECT_TRUE(Shop().IsSkinBought(WeldBallType::Golden));
    EXPECT_EQ(Shop().GetEquippedSkin(), WeldBallType::Golden);
    // The equipped skin is stored as the number of its WeldBallType, under the key that the shop
    // reads.
    EXPECT_EQ(Data().GetValue<int>(ShopManager::MainOfferTypeKey), static_cast<int>(WeldBallType::Golden));
    EXPECT_EQ(Upgrades().GetWeldRate(), 2);
    EXPECT_EQ(Upgrades().GetPower(), 3);
    EXPECT_EQ(Gates().Rate, rate + 2) << "the run gets the levels at once";
    EXPECT_EQ(Gates().Power, power + 3);
    EXPECT_FALSE(BigPanel().IsShowing());
    // A start offer stands in front of the start panel, so finishing it must open that panel or
    // the player could not go on.
    EXPECT_TRUE(StartPanelOpen());
    EXPECT_TRUE(DataSets().LastGrant().Granted);
    EXPECT_EQ(DataSets().LastGrant().Prize, MainOfferType::Golden);

    // The stat levels and the skin are in the save store for the next launch.
    Restart();
    // The services are fetched again after the restart, so these values come from the save and not
    // from objects of the first launch.
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Service<UpgradeManager>()->GetWeldRate(), 2);
    EXPECT_EQ(Service<UpgradeManager>()->GetPower(), 3);
    EXPECT_TRUE(Service<ShopManager>()->IsSkinBought(WeldBallType::Golden));
}

TEST_F(SpecialOfferPanelTest, AClaimOfferGrantsItsPrizeOnlyAndHandsNothingOn) {
    // The stat pairs are the same as in the golden start offer, where they raise WeldRate by 2 and
    // Power by 3. Here both must stay at 0, which shows that the moment decides whether they
    // count.
    BootWithVideos(4, json::array({OfferEntry(0, OfferType::Claim, 4, MainOfferType::Ruby, MiniOfferType::WeldRate, 2,
                                              MiniOfferType::Power, 3)}));
    ASSERT_TRUE(Offers().CallClaim());
    // Remembered before the video, since the claim must leave the start panel as it was, whether
    // open or closed.
    const bool startPanel = StartPanelOpen();
    WatchVideo(ClaimPanel());
    EXPECT_TRUE(Reported("rw_ad_Rubyclaim"));
    EXPECT_TRUE(Reported("rw_ad_Rubyclaim_claimed"));
    EXPECT_TRUE(Shop().IsSkinBought(WeldBallType::Ruby));
    EXPECT_EQ(Shop().GetEquippedSkin(), WeldBallType::Ruby);
    EXPECT_EQ(Upgrades().GetWeldRate(), 0) << "a claim offer's stat entries are not granted";
    EXPECT_EQ(Upgrades().GetPower(), 0);
    EXPECT_FALSE(ClaimPanel().IsShowing());
    EXPECT_EQ(StartPanelOpen(), startPanel);
}

TEST_F(SpecialOfferPanelTest, AStartOfferWithoutAPrizeKeepsTheWornMaterialSoTheWeldBallsStay) {
    // The prize is Empty while the save already names Ruby as the worn material. Writing the empty
    // prize over that key would take the player's skin away, so the grant has to skip it.
    BootWithVideos(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Empty, MiniOfferType::WeldRate, 1)}),
                   json::array({{{"K", "MainOfferType"}, {"V", static_cast<int>(WeldBallType::Ruby)}}}));
    ASSERT_TRUE(BigPanel().IsShowing());
    WatchVideo(BigPanel());
    EXPECT_EQ(Data().GetValue<int>(ShopManager::MainOfferTypeKey), static_cast<int>(WeldBallType::Ruby));
    EXPECT_EQ(Shop().GetEquippedSkin(), WeldBallType::Ruby);
    EXPECT_EQ(Upgrades().GetWeldRate(), 1) << "the stats are still granted";
    EXPECT_TRUE(StartPanelOpen());
}

TEST_F(SpecialOfferPanelTest, APanelThatHoldsNoOfferReportsTheEmptyName) {
    // With no entries nothing fills the panel, so its moment stays Empty. Both names must then be
    // empty strings and not a bare prefix.
    BootAt(2, json::array());
    ASSERT_EQ(BigPanel().Moment(), OfferType::Empty);
    EXPECT_EQ(BigPanel().RequestEventName(), "");
    EXPECT_EQ(BigPanel().ClaimedEventName(), "");
}

TEST_F(SpecialOfferPanelTest, AToolPackGrantsOnlyItsStatsAndDecliningHandsOnByMoment) {
    // The same tool pack panel serves both entries, first at the start of the level and later at
    // its end. The Golden prize in the first entry is there to show that it is ignored.
    BootWithVideos(3, json::array({OfferEntry(0, OfferType::StartMini, 3, MainOfferType::Golden, MiniOfferType::Size, 1,
                                              MiniOfferType::Income, 2.5f),
                                   OfferEntry(1, OfferType::EndMini, 3, MainOfferType::Empty, MiniOfferType::Accuracy,
                                              1, MiniOfferType::Size, 1)}));
    ASSERT_TRUE(ToolPackPanel().IsShowing());
    WatchVideo(ToolPackPanel());
    EXPECT_TRUE(Reported("rw_ad_toolPack_3"));
    EXPECT_TRUE(Reported("rw_ad_toolPack_3_claimed"));
    EXPECT_EQ(Upgrades().GetSize(), 1);
    // Steps are taken at 0, 1 and 2, all below 2.5, which makes three.
    EXPECT_EQ(Upgrades().GetIncome(), 3) << "2.5 steps are three";
    EXPECT_FALSE(Shop().IsSkinBought(WeldBallType::Golden)) << "a tool pack has no main prize";
    EXPECT_EQ(Shop().GetEquippedSkin(), WeldBallType::Normal);
    // The start moment leads to the start panel and not to the ending view. The second half of the
    // test expects the opposite for the end moment.
    EXPECT_TRUE(StartPanelOpen());
    EXPECT_FALSE(EndingViewOpen());

    // Declined at the end of the level: on to the chest, which without a box hit opens the
    // ending upgrade view.
    ASSERT_TRUE(Offers().CallGameEndMini());
    // Accuracy was part of this second entry, so its level staying at 0 shows that declining
    // grants nothing.
    ToolPackPanel().LoseItButtonEvent();
    EXPECT_FALSE(ToolPackPanel().IsShowing());
    EXPECT_EQ(Upgrades().GetAccuracy(), 0);
    EXPECT_TRUE(EndingViewOpen());
}

TEST_F(SpecialOfferPanelTest, DecliningAStartToolPackOpensTheStartPanel) {
    BootWithVideos(3, json::array({OfferEntry(0, OfferType::StartMini, 3, MainOfferType::Empty, MiniOfferType::Size, 1,
                                              MiniOfferType::Income, 1)}));
    // The start panel is held back while the offer is open, so the later check proves that
    // declining is what opens it.
    ASSERT_FALSE(StartPanelOpen());
    ToolPackPanel().LoseItButtonEvent();
    EXPECT_TRUE(StartPanelOpen());
    EXPECT_EQ(Upgrades().GetSize(), 0);
    EXPECT_FALSE(DataSets().LastGrant().Granted);
}

TEST_F(SpecialOfferPanelTest, ABetterWelderOfWM9TakesEightPowerStepsSwitchesTheWelderAndShowsTheStartButton) {
    BootWithVideos(3, json::array({OfferEntry(0, OfferType::StartWithBetterWelder, 3)}));
    // The welder on offer depends on the one the character holds, so the character is changed
    // first and the offer filled again afterwards. Without the second fill the panel would still
    // show the welder chosen at boot.
    Character().OpenWeldMachine(true, 2, -1);
    ASSERT_TRUE(Offers().CallStartWithBetterWelder());
    ASSERT_EQ(BetterWelderPanel().OfferedWelder(), WelderType::WM9);
    const int power = Gates().Power;
    const int invested = Gates().GetInvestPower();

    WatchVideo(BetterWelderPanel());
    EXPECT_TRUE(Reported("rw_ad_upToBetterGunWM9"));
    EXPECT_TRUE(Reported("rw_ad_upToBetterGunWM9_claimed"));
    // Welder indices count from zero, so WM9 has index 8. The invested power and the run's power
    // rise by that same 8.
    EXPECT_EQ(Gates().GetInvestPower(), invested + 8);
    EXPECT_EQ(Gates().Power, power + 8);
    EXPECT_EQ(Character().GetTempIndex(), 8);
    EXPECT_EQ(Upgrades().GetPower(), 0) << "the welder lasts for this run only";
    EXPECT_FALSE(BetterWelderPanel().IsShowing());
    // An accepted welder offer does not return to the start panel. The panel's own start button
    // appears instead, and pressing it starts the run and hides the button again.
    EXPECT_FALSE(StartPanelOpen());
    ASSERT_TRUE(StartButtonActive(BetterWelderPanel()));

    BetterWelderPanel().StartButton();
    EXPECT_TRUE(Character().IsStart());
    EXPECT_FALSE(StartButtonActive(BetterWelderPanel()));
}

TEST_F(SpecialOfferPanelTest, DecliningAWelderOfferOpensTheStartPanelAndNoStartButton) {
    BootWithVideos(3, json::array({OfferEntry(0, OfferType::StartWithBetterWelder, 3)}));
    ASSERT_TRUE(BetterWelderPanel().IsShowing());
    BetterWelderPanel().LoseItButtonEvent();
    EXPECT_TRUE(StartPanelOpen());
    EXPECT_FALSE(StartButtonActive(BetterWelderPanel()));
    // Index 0 is the welder the run began with, so declining has switched nothing.
    EXPECT_EQ(Character().GetTempIndex(), 0);
}

TEST_F(SpecialOfferPanelTest, ARareWelderIsSavedInItsAnimalSkinUsedForTheRunAndBringsItsStats) {
    BootWithVideos(5, json::array({OfferEntry(0, OfferType::RareWelder, 5, MainOfferType::Empty, MiniOfferType::Income,
                                              1, MiniOfferType::Accuracy, 2)}));
    ASSERT_EQ(RareWelderPanel().OfferedWelder(), WelderType::WM4);
    const int power = Gates().Power;
    WatchVideo(RareWelderPanel());
    EXPECT_TRUE(Reported("rw_ad_upToRareGunWM4"));
    EXPECT_TRUE(Reported("rw_ad_upToRareGunWM4_claimed"));
    // The skin is saved per welder index, and 3 stands for WM4. The same index is the one used for
    // this run, and the power rises by 3 with it.
    EXPECT_EQ(Shop().GetWelderSkinType(3), WeldSkinType::Animal);
    EXPECT_EQ(Character().GetTempIndex(), 3);
    EXPECT_EQ(Gates().Power, power + 3);
    // Unlike the better welder offer tested above, this one also pays out its two stat entries,
    // and those go to the saved levels.
    EXPECT_EQ(Upgrades().GetIncome(), 1);
    EXPECT_EQ(Upgrades().GetAccuracy(), 2);
    EXPECT_TRUE(StartButtonActive(RareWelderPanel()));

    // Taken once, the next rare welder offer moves on to WM6.
    ASSERT_TRUE(Offers().CallRareWelder());
    EXPECT_EQ(RareWelderPanel().OfferedWelder(), WelderType::WM6);
}

TEST_F(SpecialOfferPanelTest, TheLoseItButtonComesThreeSecondsAfterTheFillEvenWhileAVideoWasAskedFor) {
    BootWithVideos(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Golden, MiniOfferType::WeldRate, 1,
                                              MiniOfferType::Power, 1)}));
    // Filled again now, so the three seconds count from here.
    ASSERT_TRUE(Offers().CallGameStart());
    EXPECT_FALSE(BigPanel().IsLoseItShown());
    // The video is asked for but never finished, so the panel stays open and the timer has to run
    // on by itself.
    BigPanel().RewardedButtonEvent();
    // At 60 frames a second this is 174 frames, just short of the 180 that make three seconds. The
    // 12 frames after it bring the total to 186, just past them. Rounding keeps a float product
    // slightly under a whole number from losing a frame.
    Step(static_cast<int>(std::lround(2.9f * 60)));
    EXPECT_FALSE(BigPanel().IsLoseItShown());
    Step(12);
    EXPECT_TRUE(BigPanel().IsLoseItShown());
}

TEST_F(SpecialOfferPanelTest, APanelClosedWithinItsThreeSecondsNeverShowsTheLoseItButtonLater) {
    BootWithVideos(3, json::array({OfferEntry(0, OfferType::StartMini, 3, MainOfferType::Empty, MiniOfferType::Size, 1,
                                              MiniOfferType::Income, 1)}));
    // The panel is closed after one second, and the four seconds that follow go well past the
    // moment when the button was due.
    Step(60);
    ToolPackPanel().LoseItButtonEvent();
    Step(4 * 60);
    EXPECT_FALSE(ToolPackPanel().IsLoseItShown());
    EXPECT_FALSE(ToolPackPanel().LoseItObject->ActiveSelf());

    // Shown again, the count starts over.
    ASSERT_TRUE(Offers().CallGameStartMini());
    // After these 120 frames the button would be due if the first 60 still counted. The next 62
    // bring the new count to 182, past the 180 it needs.
    Step(2 * 60);
    EXPECT_FALSE(ToolPackPanel().IsLoseItShown());
    Step(62);
    EXPECT_TRUE(ToolPackPanel().IsLoseItShown());
}

TEST_F(SpecialOfferPanelTest, WithoutAVideoThePanelStaysOpenAndTheRequestIsStillReported) {
    // The settings are changed in a copy of the content, and before the boot, so that the game
    // starts with them. Plain BootAt is used because BootWithVideos would wait for a video that
    // never becomes available.
    UseContentCopy();
    EditContent("settings/Publisher.json", [](json& settings) { settings["AdPlayer"]["RewardedAvailable"] = false; });
    BootAt(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Golden, MiniOfferType::WeldRate, 1,
                                      MiniOfferType::Power, 1)}));
    BigPanel().RewardedButtonEvent();
    Step(60);
    EXPECT_TRUE(BigPanel().IsShowing());
    // The request is reported on the press, whether or not a video can play, while the claimed
    // event needs a finished one.
    EXPECT_TRUE(Reported("rw_ad_Goldenpopup"));
    EXPECT_FALSE(Reported("rw_ad_Goldenpopup_claimed"));
    EXPECT_EQ(Upgrades().GetWeldRate(), 0);
}

TEST_F(SpecialOfferPanelTest, AResultThatComesAfterTheOfferWasDeclinedGrantsNothing) {
    BootWithVideos(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Golden, MiniOfferType::WeldRate, 1,
                                              MiniOfferType::Power, 1)}));
    BigPanel().LoseItButtonEvent();
    // The result is handed straight to the panel, as if a video had ended late. Declining has
    // already closed the offer, so even Finished must find nothing to grant.
    BigPanel().RewardedResult(VQRewardedAdResult::Finished);
    EXPECT_FALSE(Shop().IsSkinBought(WeldBallType::Golden));
    EXPECT_EQ(Upgrades().GetWeldRate(), 0);
    EXPECT_FALSE(Reported("rw_ad_Goldenpopup_claimed"));
}

TEST_F(SpecialOfferPanelTest, AnOfferLeftOpenIsWithdrawnWhenItsRunEndsOrItsLevelGoes) {
    BootWithVideos(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Golden, MiniOfferType::WeldRate, 1,
                                              MiniOfferType::Power, 1),
                                   OfferEntry(1, OfferType::End, 2, MainOfferType::Ruby)}));
    ASSERT_TRUE(BigPanel().IsShowing());
    // Nobody presses a button on the offer here. It is the end of the run that has to close the
    // panel, without opening the start panel as declining would.
    Game().Fail(true);
    Step();
    EXPECT_FALSE(BigPanel().IsShowing()) << "a start offer does not outlive its run";
    EXPECT_FALSE(StartPanelOpen()) << "withdrawn, it hands nothing on";
    EXPECT_FALSE(DataSets().LastGrant().Granted);

    // An end offer stays through the won run but not into the next level.
    Game().Fail(false);
    // The end offer needs a run that has been won, so a new one must be playing before Win is
    // called.
    ASSERT_TRUE(StepUntilPlaying());
    Game().Win(true, 0);
    ASSERT_TRUE(Offers().CallGameEnd());
    Step();
    ASSERT_TRUE(BigPanel().IsShowing());
    // Loading another level takes the end offer away ungranted, which is why Ruby is still not
    // bought afterwards.
    ASSERT_TRUE(World().Commands().Run("level", "3"));
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_FALSE(BigPanel().IsShowing());
    EXPECT_FALSE(Shop().IsSkinBought(WeldBallType::Ruby));
}

TEST_F(SpecialOfferPanelTest, TheOfferServiceOwnPanelShowsItsLoseItItemLateAndRejectingClosesBoth) {
    BootAt(1, json::array());
    // This panel belongs to the manager itself and is separate from the five offer panels, so the
    // test builds a small panel and item and assigns them by hand. Both are closed first to give
    // the checks a known start.
    SpecialOfferManager& manager = *Service<SpecialOfferManager>();
    Engine::GameObject& panelObject = Scene().CreateObject("OwnOfferPanel");
    UIPanel& panel = panelObject.AddComponent<UIPanel>();
    panel._canvasGroup = &panelObject.AddComponent<Engine::FadeGroup>();
    Engine::GameObject& itemObject = Scene().CreateObject("OwnOfferLoseIt", &panelObject.GetTransform());
    UIItem& item = itemObject.AddComponent<UIItem>();
    item._canvasGroup = &itemObject.AddComponent<Engine::FadeGroup>();
    panel.ClosePanel();
    item.CloseItem();
    manager._specialOfferPanel = &panel;
    manager._loseItButton = &item;

    manager.ShowOffer();
    EXPECT_TRUE(panel.IsPanelOpen());
    // The wait is derived from the manager's own timer, so the test follows a changed setting. It
    // stops 6 frames early, and the next 12 frames end 6 frames late.
    Step(static_cast<int>(std::lround(manager._loseItButtonTimer * 60)) - 6);
    EXPECT_FALSE(item.IsItemOpen());
    Step(12);
    EXPECT_TRUE(item.IsItemOpen());

    manager.RejectOffer();
    EXPECT_FALSE(panel.IsPanelOpen());
    EXPECT_FALSE(item.IsItemOpen());
    // Rejected before its time, the item does not come later.
    manager.ShowOffer();
    manager.RejectOffer();
    Step(4 * 60);
    EXPECT_FALSE(item.IsItemOpen());
    // The panel and the item live in the scene, so the manager lets go of them before the fixture
    // tears the game down.
    manager._specialOfferPanel = nullptr;
    manager._loseItButton = nullptr;
}

TEST_F(SpecialOfferPanelTest, AStatOfferTakesOneStepForEveryWholeNumberBelowItsLength) {
    BootAt(1, json::array());
    // The count is the number of whole numbers from 0 that lie below the length: 2.0 gives 0 and
    // 1, so two steps, while 0.1 gives just 0, so one. Gem and Empty have no stat level, so their
    // length of 4 raises nothing.
    const struct {
        MiniOfferType type;
        float length;
        int steps;
    } cases[] = {{MiniOfferType::WeldRate, 0.0f, 0}, {MiniOfferType::WeldRate, 2.0f, 2},
                 {MiniOfferType::Size, 2.5f, 3},     {MiniOfferType::Income, 0.1f, 1},
                 {MiniOfferType::Accuracy, 1.0f, 1}, {MiniOfferType::Power, 3.0f, 3},
                 {MiniOfferType::Gem, 4.0f, 0},      {MiniOfferType::Empty, 4.0f, 0}};
    // The order here must match the values of MiniOfferType, because the loop below compares the
    // array position with the type as a number.
    auto levels = [this] {
        UpgradeManager& u = Upgrades();
        return std::array<int, 5>{u.GetWeldRate(), u.GetSize(), u.GetIncome(), u.GetAccuracy(), u.GetPower()};
    };
    for (const auto& c : cases) {
        // Levels add up from case to case in the same game, so each case is measured as a
        // difference. All five stats are compared, so a step that lands on the wrong one also
        // fails.
        const std::array<int, 5> before = levels();
        BigPanel().EarnMiniOffer(c.type, c.length);
        const std::array<int, 5> after = levels();
        for (int stat = 0; stat < 5; ++stat) {
            const int expected = stat == static_cast<int>(c.type) ? c.steps : 0;
            EXPECT_EQ(after[stat] - before[stat], expected)
                << MiniOfferTypeName(c.type) << " " << c.length << ", stat " << MiniOfferTypeName(MiniOfferType(stat));
        }
    }
}

TEST_F(SpecialOfferPanelTest, TheDeveloperButtonGrantsWithoutAVideoUnderItsOwnNames) {
    BootAt(3, json::array({OfferEntry(0, OfferType::StartWithBetterWelder, 3)}));
    BetterWelderPanel().RewardedResultTest();
    // This path reports Empty where a watched video would put the welder's name, which keeps the
    // two apart in the analytics. The welder is still handed over: index 6, with no change of
    // welder before it.
    EXPECT_TRUE(Reported("rw_ad_Empty_claimed"));
    EXPECT_EQ(Character().GetTempIndex(), 6);
    EXPECT_FALSE(DataSets().LastGrant().FromVideo);
}


// An offer takes the screen: an opaque card over a backdrop dark enough that nothing under it
// reads as a choice, and no tap reaches what lies under it.
TEST_F(SpecialOfferPanelTest, AnOfferCoversWhatIsUnderItAndOnlyItsOwnButtonsTakeTaps) {
    BootWithVideos(3, json::array({OfferEntry(0, OfferType::StartWithBetterWelder, 3)}));
    ASSERT_TRUE(Offers().CallStartWithBetterWelder());
    Step(2);
    ASSERT_TRUE(BetterWelderPanel().IsShowing());
    for (const char* under : {"StartButton", "ShopButton", "SettingsButton", "PowerCard"}) {
        Engine::GameObject* object = Scene().Find(under);
        // A name that is not in this scene is skipped. For the others an empty answer from
        // WhyNotTappable would mean that a tap gets through.
        if (!object) continue;
        EXPECT_NE(World().UI().WhyNotTappable(*object), "") << under << " takes a tap through the offer";
    }
    // All five panels are examined, including those not showing, since the colours and the raycast
    // flag can be read from a closed panel as well.
    for (SpecialOfferPanel* panel : {&BigPanel(), &ClaimPanel(), &ToolPackPanel(), &BetterWelderPanel(), &RareWelderPanel()}) {
        Engine::GameObject& object = panel->GetGameObject();
        SCOPED_TRACE(object.Name());
        const auto* backdrop = object.GetComponent<Engine::Image>();
        ASSERT_NE(backdrop, nullptr);
        // Being a raycast target is what lets the backdrop catch taps that miss the card. Its
        // darkness alone would not stop them.
        EXPECT_TRUE(backdrop->raycastTarget);
        EXPECT_GE(backdrop->color.a, 0.85f) << "the panels under it read through";
        Engine::GameObject* card = nullptr;
        for (Engine::Transform* child : object.GetTransform().Children())
            if (child->GetGameObject().Name() == "Card") card = &child->GetGameObject();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetComponent<Engine::Image>()->color.a, 1.0f) << "the card lets what is under it show";
    }
}

TEST_F(SpecialOfferPanelTest, AHugeToolPackRaisesItsStatsAsFarAsTheyGoAtOnce) {
    // One step per unit once took a frame per thousand; a float past int overflowed the count.
    const float values[] = {100000.0f, 3e38f};
    for (float value : values) {
        SCOPED_TRACE(value);
        Shutdown();
        // The save is deleted after the shutdown and before the next boot. Otherwise the second
        // round would start with Size already at its maximum and prove nothing.
        std::filesystem::remove_all(DataPath());
        std::filesystem::create_directories(DataPath());
        BootWithVideos(3, json::array({OfferEntry(0, OfferType::StartMini, 3, MainOfferType::Empty, MiniOfferType::Size,
                                                  value, MiniOfferType::Income, 2)}));
        ASSERT_TRUE(ToolPackPanel().IsShowing());
        const auto started = std::chrono::steady_clock::now();
        WatchVideo(ToolPackPanel());
        // This measures real time and not game time, so raising the level one unit at a time for
        // such values would show up here.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        // The saved level stops at its own maximum, while the run's value is a position in the
        // gate's list and stops at the last entry, its length minus one. Income in the same offer
        // still gets exactly its 2 steps.
        EXPECT_EQ(Upgrades().GetSize(), SavedRanges::cMaxStatLevel);
        EXPECT_EQ(Upgrades().GetIncome(), 2);
        EXPECT_EQ(Gates().Size, Gates().LengthOf(Zalt::InGame::GateStat::Size) - 1) << "the run shows the last level";
        EXPECT_EQ(Gates().Income, 2);
    }
}

} // namespace
