// Offer scheduling in the running game: which entry of the remote offer list a level shows at
// each moment, the two computed welder offers, the panels a level start opens, and the win
// panel's picture of the next claim prize.
#include "OfferFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferGenerateManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/shop/ShopManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace Zalt::Core;
using nlohmann::json;
using TestSupport::OfferEntry;

namespace {

// Checks which offer the game shows, when, and with what content. The OfferRules tests call the
// pure rules without starting a game. The OfferTest tests boot the game at a level with an offer
// list written in the test, then trigger moments such as the level end or the claim and read the
// panels. The outcome depends on shared state that the tests change in between: the saved level,
// the skins owned in the shop and the welder in use. An offer call returns whether it showed
// something, and callers rely on that to go on with the level.
class OfferTest : public TestSupport::OfferFixture {};

// ---- the rules on their own ------------------------------------------------------------------

TEST(OfferRules, TheBetterWelderIsSixMachinesUpAndNeverBeyondTheEighteenth) {
    // The input is a zero-based index while the names count from one. Index 0 is WM1 and gets WM7;
    // index 11 is WM12 and gets WM18, the last one on offer; index 12 would need a nineteenth and
    // gets Empty.
    const struct {
        int current;
        WelderType offered;
    } cases[] = {{0, WelderType::WM7},
                 {2, WelderType::WM9},
                 {11, WelderType::WM18},
                 {12, WelderType::Empty},
                 {19, WelderType::Empty}};
    for (const auto& c : cases)
        EXPECT_EQ(OfferManager::BetterWelderFor(c.current), c.offered) << "current index " << c.current;
}

TEST(OfferRules, TheRareWelderIsTheFirstOfItsGroupNotYetOwnedInItsAnimalSkin) {
    // In the notes below, a is the number of the welder in use, index + 1, rounded up to a
    // multiple of three: index 6 is WM7, so a = 9. Where a is itself the welder in use there is no
    // offer, as with index 5, which is WM6.
    const struct {
        int current;
        std::set<int> owned; // welder numbers owned in the Animal skin
        WelderType offered;
    } cases[] = {
        {0, {}, WelderType::WM4},
        {0, {4}, WelderType::WM6},
        {0, {4, 6}, WelderType::WM9},
        {0, {4, 6, 9, 12, 15}, WelderType::WM18},
        {0, {4, 6, 9, 12, 15, 18}, WelderType::Empty},
        {2, {}, WelderType::Empty}, // a = 3 and WM3 is in use
        {3, {}, WelderType::WM4},   // below 4 the group is the first one
        {5, {}, WelderType::Empty}, // a = 6: WM6 is in use
        {6, {}, WelderType::WM9},   // a = 9
        {6, {9}, WelderType::WM12},
        {13, {}, WelderType::WM15},  // a = 15
        {14, {}, WelderType::Empty}, // WM15 is in use
        {17, {}, WelderType::Empty}, // WM18 is in use
        {18, {}, WelderType::Empty}, // beyond the last rare welder
    };
    for (const auto& c : cases) {
        // Ownership is passed in as a function from welder number to yes or no, which lets the
        // rule run here without a shop or a save.
        const WelderType offered =
            OfferManager::RareWelderFor(c.current, [&](int number) { return c.owned.contains(number); });
        EXPECT_EQ(offered, c.offered) << "current index " << c.current << ", " << c.owned.size() << " owned";
    }
}

TEST(OfferRules, AStatTextIsThePlusTheWholeAmountTwoBlanksAndTheWord) {
    // The amount is cut, not rounded: 3.7 becomes "+3". The two blanks stay when the type has no
    // word, and the words carry a trailing blank, so the comparison is exact to the last
    // character.
    const struct {
        MiniOfferType type;
        float value;
        const char* text;
    } cases[] = {{MiniOfferType::WeldRate, 2.0f, "+2  Rate "},
                 {MiniOfferType::Power, 3.7f, "+3  Power "},
                 {MiniOfferType::Size, 1.0f, "+1  Size "},
                 {MiniOfferType::Income, 4.0f, "+4  Income "},
                 {MiniOfferType::Accuracy, 2.0f, "+2  Accuracy "},
                 {MiniOfferType::Gem, 5.0f, "+5  "},
                 {MiniOfferType::Empty, 0.0f, "+0  "}};
    for (const auto& c : cases)
        EXPECT_EQ(OfferDataSetManager::MiniOfferText({c.type, c.value}), c.text) << MiniOfferTypeName(c.type);
}

// ---- the list --------------------------------------------------------------------------------

TEST_F(OfferTest, TheFirstEntryOfALevelAndMomentIsFoundAndEmptyOrUnreachedEntriesNever) {
    // Entries 10 and 11 compete for the same level and moment. Entry 12 sits on the boot level but
    // is of type Empty, and entry 13 waits for a level far ahead.
    BootAt(1, json::array({OfferEntry(10, OfferType::End, 3, MainOfferType::Ruby),
                           OfferEntry(11, OfferType::End, 3, MainOfferType::Gem),
                           OfferEntry(12, OfferType::Empty, 1, MainOfferType::Golden),
                           OfferEntry(13, OfferType::Start, 999, MainOfferType::Golden)}));
    // The lookup takes the level as an argument, so level 3 can be asked about while the game is
    // at level 1.
    const OfferHelper* end = Offers().GetOfferHelper(3, OfferType::End);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->UniqueId, 10) << "two entries for one level and moment: the first in the list";
    EXPECT_EQ(Offers().GetOfferHelper(3, OfferType::Start), nullptr);
    EXPECT_EQ(Offers().GetOfferHelper(1, OfferType::Start), nullptr);

    // Level 1 has only an Empty entry: nothing shows and the start panel opens.
    EXPECT_TRUE(ShowingPanels().empty());
    EXPECT_TRUE(StartPanelOpen());
    // False tells the caller that nothing was opened at the level end.
    EXPECT_FALSE(Offers().CallGameEnd()) << "no End entry for level 1";
}

TEST_F(OfferTest, ALevelStartWithABigOfferAndAToolPackShowsBothAndNotTheStartPanel) {
    // Two entries share level 2 but not the moment, so each one finds its own panel.
    BootAt(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Golden, MiniOfferType::WeldRate, 2,
                                      MiniOfferType::Power, 3),
                           OfferEntry(1, OfferType::StartMini, 2, MainOfferType::Empty, MiniOfferType::Size, 1,
                                      MiniOfferType::Income, 1)}));
    EXPECT_TRUE(BigPanel().IsShowing());
    EXPECT_TRUE(ToolPackPanel().IsShowing());
    EXPECT_EQ(ShowingPanels().size(), 2u);
    // The start panel has to stay shut while offers are up; the test before this one shows it
    // opening when there are none.
    EXPECT_FALSE(StartPanelOpen());

    EXPECT_EQ(BigPanel().Moment(), OfferType::Start);
    EXPECT_EQ(BigPanel().Prize(), MainOfferType::Golden);
    EXPECT_EQ(BigPanel().LevelIndex(), 2);
    EXPECT_EQ(BigPanel().FirstMiniOfferText->text, "+2  Rate ");
    EXPECT_EQ(BigPanel().SecondMiniOfferText->text, "+3  Power ");
    ASSERT_NE(BigPanel().MainOfferImage, nullptr);
    // Pictures and names are compared with the data set rather than with literals, so a change of
    // artwork or wording in the content does not break the test.
    EXPECT_EQ(BigPanel().MainOfferImage->sprite, DataSets().GetDataSet(MainOfferType::Golden)->MainSprite);
    ASSERT_NE(BigPanel().MainOfferText, nullptr);
    EXPECT_EQ(BigPanel().MainOfferText->text, DataSets().GetDataSet(MainOfferType::Golden)->DisplayName);
    EXPECT_EQ(BigPanel().FirstMiniOffer->sprite, DataSets().GetMiniDataSet(MiniOfferType::WeldRate)->MiniOfferSprite);

    EXPECT_EQ(ToolPackPanel().Moment(), OfferType::StartMini);
    // An amount in the offer list reaches the panel through the stat text rule: Size with 1 reads
    // "+1  Size ".
    EXPECT_EQ(ToolPackPanel().FirstMiniOfferText->text, "+1  Size ");
    EXPECT_EQ(ToolPackPanel().SecondMiniOfferText->text, "+1  Income ");
}

TEST_F(OfferTest, EachMomentFillsItsOwnPanel) {
    BootAt(4, json::array({OfferEntry(0, OfferType::End, 4, MainOfferType::Rainbow, MiniOfferType::Size, 1,
                                      MiniOfferType::WeldRate, 3),
                           OfferEntry(1, OfferType::EndMini, 4, MainOfferType::Empty, MiniOfferType::Income, 2,
                                      MiniOfferType::Accuracy, 2),
                           OfferEntry(2, OfferType::Claim, 4, MainOfferType::Ruby)}));
    // The list has no start entry for level 4, so the panels counted below were opened by the
    // three calls and not by the boot.
    EXPECT_TRUE(ShowingPanels().empty()) << "nothing at the start of this level";
    ASSERT_TRUE(Offers().CallGameEnd());
    ASSERT_TRUE(Offers().CallGameEndMini());
    ASSERT_TRUE(Offers().CallClaim());
    EXPECT_EQ(BigPanel().Moment(), OfferType::End);
    EXPECT_EQ(BigPanel().Prize(), MainOfferType::Rainbow);
    // The big panel and the tool pack panel each serve a start and an end moment. The stored
    // moment tells which one they were filled for.
    EXPECT_EQ(ToolPackPanel().Moment(), OfferType::EndMini);
    EXPECT_EQ(ClaimPanel().Moment(), OfferType::Claim);
    EXPECT_EQ(ClaimPanel().Prize(), MainOfferType::Ruby);
    EXPECT_EQ(ShowingPanels().size(), 3u);
    EXPECT_FALSE(BetterWelderPanel().IsShowing());
    EXPECT_FALSE(RareWelderPanel().IsShowing());
}

TEST_F(OfferTest, AnOfferWhosePanelIsMissingIsNotShownSoTheLevelGoesOn) {
    BootAt(1, json::array({OfferEntry(0, OfferType::End, 1, MainOfferType::Ruby),
                           OfferEntry(1, OfferType::StartWithBetterWelder, 1)}));
    // Cleared after the boot, so both entries are still in the list and only their panels are
    // gone. The calls must then return false: a true would make the caller wait for a panel that
    // is not there.
    DataSets().SpecialOfferPanel = nullptr;
    DataSets().StartWithBetterWelderPanel = nullptr;
    EXPECT_FALSE(Offers().CallGameEnd()) << "so the chest opens instead";
    EXPECT_FALSE(Offers().CallStartWithBetterWelder());
}

// An offer never sells a skin the player has: the shop's free Golden is not offered again for a
// video, at the start, the end or the claim, and the claim picture shows the next prize not owned.
TEST_F(OfferTest, AnOfferOfASkinThePlayerOwnsIsSkippedAndTheClaimPictureShowsTheNextOneNotOwned) {
    BootAt(2, json::array({OfferEntry(0, OfferType::Start, 2, MainOfferType::Golden),
                           OfferEntry(1, OfferType::End, 2, MainOfferType::Golden),
                           OfferEntry(2, OfferType::EndMini, 2, MainOfferType::Empty, MiniOfferType::Income, 2,
                                      MiniOfferType::Accuracy, 2),
                           OfferEntry(3, OfferType::Claim, 4, MainOfferType::Golden),
                           OfferEntry(4, OfferType::Claim, 8, MainOfferType::Ruby)}));
    ShopManager& shop = *Service<ShopManager>();
    shop.UpdateSkinData(WeldBallType::Golden); // unlocked in the shop
    // Closes what the boot opened for level 2, from before the skin was owned, so the calls below
    // start with no offer on screen.
    for (SpecialOfferPanel* panel : ShowingPanels())
        panel->ClosePanel();
    EXPECT_FALSE(Offers().CallGameStart());
    EXPECT_FALSE(Offers().CallGameEnd());
    EXPECT_TRUE(Offers().CallGameEndMini()) << "a tool pack sells no skin";
    // The claim entry for Golden belongs to level 4, so the level has to match before its refusal
    // proves that ownership is the reason.
    Data().SetLevel(4);
    EXPECT_FALSE(Offers().CallClaim());
    Offers().CheckAllOffers();
    // The index is the level of the announced claim entry, not its id. The entry at level 4 is
    // passed over because Golden is owned, which leaves Ruby at level 8.
    EXPECT_EQ(Offers().CurrentOfferIndex(), 8);
    EXPECT_EQ(Service<UIManager>()->FindPanel<WinPanel>()->_fillImage->sprite,
              DataSets().GetDataSet(MainOfferType::Ruby)->MainSprite);
    // A skin not owned is still offered.
    Data().SetLevel(8);
    EXPECT_TRUE(Offers().CallClaim());
    EXPECT_EQ(ClaimPanel().Prize(), MainOfferType::Ruby);
}

// ---- the welder offers -----------------------------------------------------------------------

TEST_F(OfferTest, TheBetterWelderOfferNamesTheMachineSixUpAndNoneFromTheThirteenth) {
    BootAt(3, json::array({OfferEntry(0, OfferType::StartWithBetterWelder, 3)}));
    ASSERT_TRUE(BetterWelderPanel().IsShowing()) << "the welder in use at a fresh start is WM1";
    EXPECT_EQ(BetterWelderPanel().OfferedWelder(), WelderType::WM7);
    // The panel text counts from one, so index 0 reads as level 1 and the offer six above it as 7.
    EXPECT_EQ(BetterWelderPanel().OldLevel->text, "lvl.1 >>> ");
    EXPECT_EQ(BetterWelderPanel().NewLevel->text, "7");
    EXPECT_FALSE(StartPanelOpen());

    Character().OpenWeldMachine(true, 11, -1);
    // Confirms that the machine in use really changed, since the offer is worked out from it.
    ASSERT_EQ(Character().GetTempIndex(), 11);
    // Called again without closing the panel, so the new machine must replace the values from the
    // first offer: 12 to 18 instead of 1 to 7.
    ASSERT_TRUE(Offers().CallStartWithBetterWelder());
    EXPECT_EQ(BetterWelderPanel().OfferedWelder(), WelderType::WM18);
    EXPECT_EQ(BetterWelderPanel().OldLevel->text, "lvl.12 >>> ");
    EXPECT_EQ(BetterWelderPanel().NewLevel->text, "18");

    Character().OpenWeldMachine(true, 12, -1);
    ASSERT_EQ(Character().GetTempIndex(), 12);
    // Index 12 is WM13, and six up would be 19, past the last machine on offer.
    EXPECT_FALSE(Offers().CallStartWithBetterWelder());
}

TEST_F(OfferTest, TheRareWelderOfferSkipsWeldersAlreadyOwnedInTheAnimalSkin) {
    BootAt(5, json::array({OfferEntry(0, OfferType::RareWelder, 5, MainOfferType::Empty, MiniOfferType::Income, 1,
                                      MiniOfferType::Accuracy, 2)}));
    ASSERT_TRUE(RareWelderPanel().IsShowing());
    // At a fresh start WM1 is in use and no Animal skin is owned, so the first rare welder is free
    // to offer.
    EXPECT_EQ(RareWelderPanel().OfferedWelder(), WelderType::WM4);
    EXPECT_EQ(RareWelderPanel().FirstMiniOfferText->text, "+1  Income ");
    EXPECT_EQ(RareWelderPanel().SecondMiniOfferText->text, "+2  Accuracy ");

    // Takes the welder number, so 4 means WM4. With that one owned the offer moves on to WM6.
    Service<ShopManager>()->UpdateWelderSkinData(4, WeldSkinType::Animal);
    ASSERT_TRUE(Offers().CallRareWelder());
    EXPECT_EQ(RareWelderPanel().OfferedWelder(), WelderType::WM6);

    // This call takes the zero-based index instead, so 5 means WM6. Mixing up the two ways of
    // counting shifts the machine by one.
    Character().OpenWeldMachine(true, 5, -1);
    EXPECT_FALSE(Offers().CallRareWelder()) << "WM6 is the machine in use";
}

// ---- the bundle generator -------------------------------------------------------------------

TEST_F(OfferTest, ABundleIsTheNextSkinAndTwoDistinctUpgradesUntilTheSkinsRunOut) {
    BootAt(1, json::array());
    OfferGenerateManager& generator = *Service<OfferGenerateManager>();
    // Fixed sizes make the outcome independent of the content: two skins give the indices 0 and 1,
    // and three upgrades leave room for two different ones.
    generator._skinFeatures.resize(2);
    generator._upgradeFeatures.resize(3);
    for (int round = 0; round < 20; ++round) {
        UpgradeFeatures *skin = nullptr, *first = nullptr, *second = nullptr;
        // The result is the index of the skin used. It stays 0 in each of the twenty rounds, so
        // making a bundle does not move on to the next skin.
        ASSERT_EQ(generator.GenerateUpgradeBundle(skin, first, second), 0);
        // The pointer leads into the generator's own list, so resizing that list would leave it
        // dangling.
        EXPECT_EQ(skin, generator._skinFeatures.data());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        for (UpgradeFeatures* upgrade : {first, second}) {
            EXPECT_GE(upgrade->GetUpgradeAmount(), 1.0f);
            EXPECT_LE(upgrade->GetUpgradeAmount(), 4.0f);
            // A number equal to its floor is whole, so together with the two limits the amount is
            // 1, 2, 3 or 4.
            EXPECT_EQ(upgrade->GetUpgradeAmount(), std::floor(upgrade->GetUpgradeAmount()));
        }
    }
    // With two skins, index 2 is one past the last. The generator then returns that index and
    // gives neither a skin nor upgrades.
    Service<SpecialOfferManager>()->SetSkinOfferIndex(2);
    // Read back from the game data to show that the position is stored there and not just held by
    // the manager.
    EXPECT_EQ(Data().GetValue<int>(SpecialOfferManager::SkinOfferIndex), 2);
    UpgradeFeatures *skin = nullptr, *first = nullptr, *second = nullptr;
    EXPECT_EQ(generator.GenerateUpgradeBundle(skin, first, second), 2);
    EXPECT_EQ(skin, nullptr);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
}

// ---- the win panel's prize picture -----------------------------------------------------------

// The picture is the prize's own, in its own colour (a ruby prize is not shown gold); after the
// last prize no picture fills toward a prize already given.
TEST_F(OfferTest, TheClaimPictureIsTheNextClaimPrizeInItsColourAndGoneAfterTheLast) {
    // The start entry at level 4 is a decoy: it comes first in the list and shares the level of
    // the first claim, but the picture must follow claim entries alone.
    BootAt(1, json::array({OfferEntry(0, OfferType::Start, 4, MainOfferType::Golden),
                           OfferEntry(1, OfferType::Claim, 4, MainOfferType::Ruby),
                           OfferEntry(2, OfferType::Claim, 8, MainOfferType::Cobalt)}));
    // INT_MIN marks that no claim has been chosen yet; CheckAllOffers has not run at this point.
    EXPECT_EQ(Offers().CurrentOfferIndex(), INT_MIN) << "nothing announced before the first win";
    auto& win = *Service<UIManager>()->FindPanel<WinPanel>();
    // The parent of the fill image is switched on and off as a whole, so its own active flag tells
    // whether a picture is shown.
    const Engine::GameObject& picture = win._fillImage->GetGameObject().GetTransform().Parent()->GetGameObject();
    const OfferDataSet& ruby = *Service<OfferDataSetManager>()->GetDataSet(MainOfferType::Ruby);
    const OfferDataSet& cobalt = *Service<OfferDataSetManager>()->GetDataSet(MainOfferType::Cobalt);
    const struct {
        int level;
        int index;
        // Level 4 still shows the prize of level 4, and level 5 is the first to show the next one.
        // Past level 8 the index stays at 8 while the picture goes, so the index alone does not
        // tell whether a prize is left.
        const OfferDataSet* prize; // null: no picture
    } steps[] = {{1, 4, &ruby}, {2, 4, &ruby}, {4, 4, &ruby}, {5, 8, &cobalt}, {8, 8, &cobalt}, {9, 8, nullptr},
                 {12, 8, nullptr}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.level);
        // The level has to be set first, because CheckAllOffers picks the prize from it.
        Data().SetLevel(step.level);
        Offers().CheckAllOffers();
        EXPECT_EQ(Offers().CurrentOfferIndex(), step.index);
        EXPECT_EQ(picture.ActiveSelf(), step.prize != nullptr);
        // Without a prize there is no data set to compare with, and the images may still hold the
        // last one.
        if (!step.prize) continue;
        EXPECT_EQ(win._fillImage->sprite, step.prize->MainSprite);
        EXPECT_EQ(win._fillImage->color, step.prize->Color);
        EXPECT_EQ(win._backImage->sprite, step.prize->MainSprite);
    }
}

} // namespace
