// The upgrade economy and the upgrade panels in the real main scene: prices and values with the
// last-entry rule, the three looks of the buy buttons, paid and free purchases with their reports,
// the free-by-ad buttons, the two roles of the start panel and the burst on a bought card.
#include "support/AnalyticsReports.h"
#include "support/GameFixture.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/money/MoneyManager.h"
#include "progression/upgrade/HelperUpgradeUI.h"
#include "progression/upgrade/SetterUpgrade.h"
#include "progression/upgrade/UpgradeButtonParticle.h"
#include "progression/upgrade/UpgradeFreeAd.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/win/WinPanel.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/VQAdvertisementManager.h"
#include "ui/framework/UIManager.h"
#include "ui/items/MoneyTextUIItem.h"
#include "ui/panels/CoreInGamePanel.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Zalt::Core;
using nlohmann::json;

namespace {

// The order is part of the meaning: the tests pair these keys by index with their lists of prices
// and levels. The weld rate goes by "Rate", the key it is saved under.
const std::vector<std::string> cKeys = {"Power", "Rate", "Income", "Size", "Accuracy"};

// A remote price table: {"<Stat>EconomyList": [{"Money": m, "Value": v}, ...]} as its text.
std::string Economy(const std::string& member, const std::vector<std::pair<int, float>>& entries) {
    // Starting from an explicit array keeps an empty table an empty list instead of null. For
    // example, one entry {100, 0.5f} under PowerEconomyList gives the text
    // {"PowerEconomyList":[{"Money":100,"Value":0.5}]}.
    json list = json::array();
    for (const auto& [money, value] : entries)
        list.push_back({{"Money", money}, {"Value", value}});
    return json{{member, list}}.dump();
}

// Runs the upgrade code in the booted game. A test may write a remote price table, boots until the
// level is playing, then changes balances and levels through UpgradeManager or taps on the panels,
// and reads the outcome from the cards, the saved data and the analytics log. The accessors look
// their object up at each call, so they stay right after a Restart.
class UpgradeTest : public TestSupport::GameFixture {
protected:
    // The remote prices are written before Boot, so that the game starts with them. An empty
    // object writes nothing and leaves the game's own prices in force.
    void BootPlaying(const json& remote = json::object()) {
        if (!remote.empty()) WriteRemoteConfig(remote);
        Boot();
        ASSERT_TRUE(StepUntilPlaying()) << "the game did not reach play";
    }
    UpgradeManager& Upgrades() { return *Service<UpgradeManager>(); }
    UIManager& UI() { return *Service<UIManager>(); }
    UpgradeUIPanelForBegining& Begin() { return *UI().FindPanel<UpgradeUIPanelForBegining>(); }
    UpgradeUIPanelForEnding& Ending() { return *UI().FindPanel<UpgradeUIPanelForEnding>(); }
    // The start panel's drawing of a stat (the first setter, the one Check draws).
    HelperUpgradeUI& Card(const std::string& key) {
        // Both panels draw the same keys, so a card of the end panel has to be fetched through
        // that panel's own setter and not through here.
        HelperUpgradeUI* helper = Upgrades().GetSetterUpgrade(key)->Find(key);
        EXPECT_NE(helper, nullptr) << key;
        return *helper;
    }
    // Sets the balance and redraws the buttons, as every change of the balance is followed.
    void SetMoney(int money) {
        // Setting the balance on the manager alone redraws no button. Tests that need buttons
        // still drawn for the old balance call the manager directly instead of this helper.
        Upgrades().SetMoney(money);
        Upgrades().Check();
        Upgrades().UpdateText();
    }
    // False covers both an object that Find does not return and a tap that the UI refuses, so a
    // check for false accepts either.
    bool Tap(const std::string& objectName) {
        Engine::GameObject* object = Scene().Find(objectName);
        return object && World().UI().Tap(*object);
    }
    // Ends the running rewarded video with the given result, in place of a viewer.
    bool Answer(VQRewardedAdResult result) { return Pelinor::VQAdvertisementManager::Instance->Answer(result); }
    // The log is read from its start at each call, so the counts add up over the whole test. Where
    // a report can occur more than once, compare with the count taken before the action.
    std::vector<json> Reports(const std::string& name) {
        return TestSupport::PelinorReports(DataPath() / Pelinor::AnalyticsLog::cFileName, name);
    }
    static json Param(const json& report, const std::string& key) {
        return TestSupport::ReportParam(report, key);
    }
    UpgradeButtonParticlePool& Bursts() { return *Service<PoolManager>()->GetPool<UpgradeButtonParticlePool>(); }
};

// --- buttons ---------------------------------------------------------------------------------

TEST_F(UpgradeTest, AFreshSaveShowsLevelOneWithTheFirstPriceOnEveryButton) {
    BootPlaying();
    UpgradeManager& upgrades = Upgrades();
    EXPECT_EQ(upgrades.GetMoney(), 0);
    // The prices are read from the loaded lists instead of being written out, so tuning the game's
    // prices does not break the test. Their order has to match cKeys.
    const std::vector<int> firstPrices = {(*upgrades.PowerList)[0].Money, (*upgrades.WeldRateList)[0].Money,
                                          (*upgrades.IncomeList)[0].Money, (*upgrades.SizeList)[0].Money,
                                          (*upgrades.AccuracyList)[0].Money};
    for (size_t i = 0; i < cKeys.size(); ++i) {
        SCOPED_TRACE(cKeys[i]);
        HelperUpgradeUI& card = Card(cKeys[i]);
        // Levels are stored from 0 and shown from 1: a stored 0 reads "lvl 1".
        EXPECT_EQ(card.LevelText->text, "lvl 1");
        EXPECT_EQ(card.MoneyText->text, std::to_string(firstPrices[i]));
        EXPECT_FALSE(card.Button->Enabled()) << "nothing is affordable with no money";
        EXPECT_EQ(card.MainImage->color, card.DisableImage.color);
        EXPECT_FALSE(card.MaskableObject->ActiveSelf());
    }
    // Without an argument the price is the one at the saved level, here entry 0, while the value
    // is asked for by index.
    EXPECT_EQ(upgrades.PowerMoney(), firstPrices[0]);
    EXPECT_FLOAT_EQ(upgrades.PowerValueInGame(0), (*upgrades.PowerList)[0].Value);
}

TEST_F(UpgradeTest, ABalanceEqualToThePriceIsAffordableAndOneLessIsNot) {
    BootPlaying();
    HelperUpgradeUI& card = Card("Rate");
    const int price = Upgrades().WeldRateMoney();

    // A balance is enough when it is greater than or equal to the price; the exact price is the
    // edge of that rule.
    SetMoney(price);
    EXPECT_TRUE(card.Button->Enabled());
    EXPECT_EQ(card.MainImage->sprite, card.Image.sprite);
    EXPECT_EQ(card.MainImage->color, card.Image.color);
    EXPECT_EQ(card.MainImage2->color, card.Image2.color);
    EXPECT_TRUE(card.MaskableObject->ActiveSelf());
    EXPECT_EQ(card.MoneyText->text, std::to_string(price));

    // One coin less flips everything the affordable look had set: the button, both colours and the
    // masked object. The level must stay as it was.
    SetMoney(price - 1);
    EXPECT_FALSE(card.Button->Enabled());
    EXPECT_EQ(card.MainImage->color, card.DisableImage.color);
    EXPECT_EQ(card.MainImage2->color, card.DisableImage2.color);
    EXPECT_FALSE(card.MaskableObject->ActiveSelf());
    EXPECT_EQ(card.LevelText->text, "lvl 1");
}

// Money from a chest, a claim or notes, and a purchase, each redraw every buy button in view: the
// chest's upgrade view (the end panel) as well as the start panel, whose keys it shares.
TEST_F(UpgradeTest, EveryChangeOfTheBalanceRedrawsTheButtonsOfBothPanels) {
    BootPlaying();
    auto* win = UI().FindPanel<WinPanel>();
    // Each entry goes through a different route to the balance and leaves the redrawing to that
    // route, since the test itself does not call Check. The purchase first sets the amount plus
    // the price, so that the full amount is left after paying.
    const std::vector<std::pair<const char*, std::function<void(int)>>> changes = {
        {"chest coins", [&](int amount) { Upgrades().AddMoney(amount), Upgrades().UpdateText(); }},
        {"claim", [&](int amount) { win->SetMoney(amount), win->UpdateMoney(); }},
        {"notes", [&](int amount) { Service<MoneyManager>()->CollectMoney(amount); }},
        {"purchase", [&](int amount) { Upgrades().SetMoney(amount + Upgrades().PowerMoney()), Upgrades().IncreasePower(false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // The balance is zeroed before the panel opens, because opening is what draws the buttons
        // for it. The ASSERTs then prove that all of them were closed, so an enabled button
        // further down can only come from the change.
        Upgrades().SetMoney(0);
        UI().OpenPanel<UpgradeUIPanelForEnding>(); // opening draws it with no money
        for (SetterUpgrade* setter : Upgrades()._setterUpgradeList)
            for (const std::string& key : setter->Keys())
                ASSERT_FALSE(setter->Find(key)->Button->Enabled()) << key;
        change(100000);
        ASSERT_GE(Upgrades().GetMoney(), 100000);
        for (SetterUpgrade* setter : Upgrades()._setterUpgradeList)
            for (const std::string& key : setter->Keys())
                EXPECT_TRUE(setter->Find(key)->Button->Enabled()) << setter->GetGameObject().Name() << " " << key;
        // Closing the panel lets the next pass open it again and so draw it with no money.
        UI().ClosePanel<UpgradeUIPanelForEnding>();
    }
}

TEST_F(UpgradeTest, AOneEntryListIsAtItsMaximumFromTheStart) {
    // With one entry, level 0 is already the last one: the length is 1 and the last index is 0.
    BootPlaying({{"PowerEconomy", Economy("PowerEconomyList", {{100, 0.5f}})}});
    // The balance is well above the entry's price of 100, so the closed button comes from the
    // maximum and not from a lack of money.
    SetMoney(1000);
    HelperUpgradeUI& card = Card("Power");
    EXPECT_EQ(Upgrades().PowerLength(), 1);
    EXPECT_EQ(card.MoneyText->text, "Max Lvl");
    EXPECT_FLOAT_EQ(card.MoneyText->fontSize, 20.0f);
    EXPECT_EQ(card.LevelText->text, "lvl 1");
    EXPECT_FALSE(card.Button->interactable);
    // The free button closes as well, so a video cannot be watched for a level at its maximum.
    EXPECT_FALSE(card.FreeAd->interactable);
    EXPECT_EQ(card.MainImage->color, card.DisableImage.color);
    EXPECT_FALSE(card.MaskableObject->ActiveSelf());
    EXPECT_FALSE(Tap("PowerCard")) << "a button at its maximum takes no tap";
    EXPECT_EQ(Upgrades().GetPower(), 0);
}

TEST_F(UpgradeTest, BuyingTheLevelBeforeTheLastTurnsTheButtonToItsMaximum) {
    BootPlaying({{"SizeEconomy", Economy("SizeEconomyList", {{10, 1.0f}, {20, 1.1f}, {30, 1.2f}, {40, 1.3f}})}});
    // The level is set before SetMoney, whose redraw then shows both changes. Index 2 of 4 entries
    // is the last level that can still be bought, at the price 30.
    Upgrades().SetSize(2); // length − 2
    SetMoney(500);
    HelperUpgradeUI& card = Card("Size");
    EXPECT_EQ(card.MoneyText->text, "30");
    EXPECT_EQ(card.LevelText->text, "lvl 3");
    EXPECT_TRUE(card.Button->Enabled());

    // The Size card is active only in the ending role of the start panel, so the role has to be
    // switched before the tap.
    Begin().OpenEndingPanel();
    ASSERT_TRUE(Tap("SizeCard"));
    EXPECT_EQ(Upgrades().GetSize(), 3);
    // 500 less the 30 of entry 2. The level is now 3, the last index, so the 40 of that entry
    // stays uncharged.
    EXPECT_EQ(Upgrades().GetMoney(), 470);
    EXPECT_EQ(card.MoneyText->text, "Max Lvl");
    EXPECT_EQ(card.LevelText->text, "lvl 4");
    EXPECT_FALSE(card.Button->interactable);
    EXPECT_FALSE(Tap("SizeCard"));
    EXPECT_EQ(Upgrades().GetMoney(), 470) << "the last entry's price is never charged";
}

// Power, Size and Accuracy pay nothing on the road: each card says what its next level brings (the
// welder model, the balls' scale, the Accuracy figure), on both panels, and follows a purchase; at
// the last level it shows the last one.
TEST_F(UpgradeTest, TheLookCardsSayWhatTheirNextLevelBrings) {
    // The saved levels are 0, so each line is taken from entry 1: 1.25 becomes "BALLS x1.25" and
    // 0.62 becomes "ACCURACY 62%". Power's own value is not shown; its line counts the models from
    // 1, which makes index 1 "WELDER 2".
    BootPlaying({{"PowerEconomy", Economy("PowerEconomyList", {{10, 0.1f}, {20, 0.2f}, {30, 0.3f}})},
                 {"SizeEconomy", Economy("SizeEconomyList", {{10, 0.8f}, {20, 1.25f}})},
                 {"AccuracyEconomy", Economy("AccuracyEconomyList", {{10, 0.5f}, {20, 0.62f}})}});
    // The line's text object is optional, and the Rate and Income cards have none, so the pointer
    // is tested before it is read.
    const auto line = [&](const std::string& key) { return Card(key).BuysText ? Card(key).BuysText->text : "none"; };
    EXPECT_EQ(line("Power"), "WELDER 2");
    EXPECT_EQ(line("Size"), "BALLS x1.25");
    EXPECT_EQ(line("Accuracy"), "ACCURACY 62%");
    for (const std::string key : {"Rate", "Income"}) EXPECT_EQ(line(key), "none") << "Rate and Income show their pay";
    // The end panel has not been opened in this test, so its cards get their lines from this
    // redraw, which covers both panels.
    Upgrades().RedrawBuyButtons();
    for (SetterUpgrade* setter : {Begin().GetGameObject().GetComponent<SetterUpgrade>(),
                                  Ending().GetGameObject().GetComponent<SetterUpgrade>()}) {
        ASSERT_NE(setter, nullptr);
        HelperUpgradeUI* size = setter->Find("Size");
        ASSERT_TRUE(size && size->BuysText) << setter->GetGameObject().Name();
        EXPECT_EQ(size->BuysText->text, "BALLS x1.25") << setter->GetGameObject().Name();
    }

    // The balance covers both purchases, 10 and then 20. The first leads to level 1, whose next
    // model is the third; the second reaches the last level, where the line stays as it is.
    SetMoney(100);
    Upgrades().IncreasePower(false);
    EXPECT_EQ(line("Power"), "WELDER 3");
    Upgrades().IncreasePower(false);
    EXPECT_EQ(line("Power"), "WELDER 3") << "the last model";
}

TEST_F(UpgradeTest, AFreeGrantAtTheMaximumRaisesTheLevelPastTheListAndKeepsReadingTheLastEntry) {
    BootPlaying({{"IncomeEconomy", Economy("IncomeEconomyList", {{10, 1.0f}, {20, 2.0f}, {30, 3.0f}})}});
    // Index 2 is the last of the three entries, so the card is at its maximum before anything is
    // granted.
    Upgrades().SetIncome(2);
    SetMoney(0);
    HelperUpgradeUI& card = Card("Income");
    EXPECT_EQ(card.MoneyText->text, "Max Lvl");

    Upgrades().IncreaseIncome(true);
    Upgrades().IncreaseIncome(true);
    // The level itself is not limited to the list: 2 and two free grants make 4, which the card
    // shows as "lvl 5". Reads beyond the end use the last entry, so the price stays 30 and the
    // value 3.0, even for index 99.
    EXPECT_EQ(Upgrades().GetIncome(), 4);
    EXPECT_EQ(Upgrades().GetMoney(), 0);
    EXPECT_EQ(Upgrades().IncomeMoney(), 30);
    EXPECT_FLOAT_EQ(Upgrades().IncomeValueInGame(Upgrades().GetIncome()), 3.0f);
    EXPECT_FLOAT_EQ(Upgrades().IncomeValueInGame(99), 3.0f);
    // An index inside the list still reads its own entry, so the last-entry rule applies only past
    // the end.
    EXPECT_FLOAT_EQ(Upgrades().IncomeValueInGame(1), 2.0f);
    EXPECT_EQ(card.MoneyText->text, "Max Lvl");
    EXPECT_EQ(card.LevelText->text, "lvl 5");
}

TEST_F(UpgradeTest, EachSavedLevelHasItsOwnKeyAndTheWeldRateIsSavedUnderRate) {
    BootPlaying();
    UpgradeManager& upgrades = Upgrades();
    upgrades.SetPower(1);
    upgrades.SetWeldRate(2);
    upgrades.SetIncome(3);
    upgrades.SetSize(4);
    upgrades.SetAccuracy(5);
    // The five values differ, so two stats that shared or swapped a key would show up here.
    const std::vector<int> expected = {1, 2, 3, 4, 5};
    for (size_t i = 0; i < cKeys.size(); ++i)
        EXPECT_EQ(Data().GetValue<int>(cKeys[i]), expected[i]) << cKeys[i];
    EXPECT_EQ(upgrades.GetWeldRate(), 2);
    EXPECT_EQ(upgrades.WeldRateMoney(), (*upgrades.WeldRateList)[2].Money);

    // After the restart the manager is asked for again through Upgrades(), and not through the
    // reference taken before it.
    Restart();
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Upgrades().GetAccuracy(), 5) << "levels are saved";
    // The stored 5 is shown as 6.
    EXPECT_EQ(Card("Accuracy").LevelText->text, "lvl 6");
}

// --- purchases -------------------------------------------------------------------------------

TEST_F(UpgradeTest, APaidPurchaseChargesThePriceReadBeforeTheLevelRoseAndReportsTheChange) {
    // The first two prices are far apart, so it matters when the price is read: 400 less 150
    // leaves 250, whereas the price after the level rose would be 900, more than the whole
    // balance.
    BootPlaying({{"PowerEconomy", Economy("PowerEconomyList", {{150, 0.1f}, {900, 0.2f}, {950, 0.3f}})}});
    SetMoney(400);
    ASSERT_TRUE(Tap("PowerCard"));

    EXPECT_EQ(Upgrades().GetMoney(), 250);
    EXPECT_EQ(Upgrades().GetPower(), 1);
    // A paid purchase writes two reports: a transaction with the price and the balance left, and
    // an event with the new level.
    const std::vector<json> transactions = Reports("power_button");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(Param(transactions[0], "amount")["long"], 150);
    EXPECT_EQ(Param(transactions[0], "finalAmount")["long"], 250);
    const std::vector<json> events = Reports("PowerButton");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Param(events[0], "PowerUpgrade")["int"], 1);

    // The weld machine follows the new saved level, and every money text the new balance.
    auto* character = Game().GetInGameManager<Zalt::InGame::InGameCharacterManager>();
    ASSERT_NE(character, nullptr);
    // The purchase reaches the character at once, without a new level being loaded.
    EXPECT_EQ(character->GetTempIndex(), 1);
    const MoneyTextUIItem* texts[] = {UI().FindItem<CoreInGamePanel, MoneyTextUIItem>(),
                                      UI().FindItem<WinPanel, MoneyTextUIItem>(),
                                      UI().FindItem<UpgradeUIPanelForEnding, MoneyTextUIItem>(),
                                      UI().FindItem<UpgradeUIPanelForBegining, MoneyTextUIItem>()};
    for (const MoneyTextUIItem* text : texts) {
        // The target changes on all four money texts, even on those whose panel is hidden, so that
        // they count to the right number once they show.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Target(), 250);
    }
    // The balance in view counts down to it; the hidden ones count when they show.
    Step(60);
    EXPECT_EQ(texts[0]->_moneyText->text, "250");
    // 250 no longer covers 900.
    EXPECT_FALSE(Card("Power").Button->Enabled());
    // The card already offers entry 1, whose price of 900 is above the 250 left, and that is why
    // its button is closed.
    EXPECT_EQ(Card("Power").MoneyText->text, "900");
}

TEST_F(UpgradeTest, EachPaidButtonReportsItsOwnStat) {
    struct Case {
        const char* card;
        const char* key;
        // A pointer to the price function lets one loop read the current price of any stat.
        int (UpgradeManager::*price)() const;
        const char* transaction;
        const char* event;
        const char* parameter;
        // Tells which role of the start panel shows the card: Size and Accuracy belong to the
        // ending role, the other three to the start role. A card of the other role cannot be
        // tapped.
        bool endingRole;
    };
    const Case cases[] = {
        {"PowerCard", "Power", &UpgradeManager::PowerMoney, "power_button", "PowerButton", "PowerUpgrade", false},
        {"RateCard", "Rate", &UpgradeManager::WeldRateMoney, "weldRate_button", "WeldRateButton", "WeldRateUpgrade",
         false},
        {"IncomeCard", "Income", &UpgradeManager::IncomeMoney, "income_button", "IncomeButton", "IncomeUpgrade", false},
        {"SizeCard", "Size", &UpgradeManager::SizeMoney, "size_button", "SizeButton", "SizeUpgrade", true},
        {"AccuracyCard", "Accuracy", &UpgradeManager::AccuracyMoney, "accuracy_button", "AccuracyButton",
         "AccuracyUpgrade", true},
    };
    BootPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        if (c.endingRole)
            Begin().OpenEndingPanel();
        else
            Begin().OpenBeginingPanel();
        // The balance is reset for each case, so that the final amount is 10000 less the price of
        // this one purchase.
        SetMoney(10000);
        // The price has to be read before the tap; afterwards the function gives the price of the
        // next level.
        const int price = (Upgrades().*c.price)();
        ASSERT_TRUE(Tap(c.card));
        EXPECT_EQ(Data().GetValue<int>(c.key), 1);
        EXPECT_EQ(Upgrades().GetMoney(), 10000 - price);
        const std::vector<json> transactions = Reports(c.transaction);
        // The test boots only once and the log keeps growing, yet the count is one in each case,
        // because every stat reports under names of its own.
        ASSERT_EQ(transactions.size(), 1u);
        EXPECT_EQ(Param(transactions[0], "amount")["long"], price);
        EXPECT_EQ(Param(transactions[0], "finalAmount")["long"], 10000 - price);
        const std::vector<json> events = Reports(c.event);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(Param(events[0], c.parameter)["int"], 1);
    }
}

TEST_F(UpgradeTest, AFreeLevelLeavesTheBalanceAlone) {
    BootPlaying();
    SetMoney(77);
    // Calls the panel's handler for a free level directly, without a video. The transaction report
    // belongs to paid purchases, so its absence shows that nothing was charged.
    Begin().FreeRateButton();
    EXPECT_EQ(Upgrades().GetWeldRate(), 1);
    EXPECT_EQ(Upgrades().GetMoney(), 77);
    EXPECT_TRUE(Reports("weldRate_button").empty());
}

TEST_F(UpgradeTest, AFreeButtonGrantsItsLevelOnlyAfterAFinishedVideo) {
    BootPlaying();
    // A rewarded video is not ready from the first frame, so the test waits for one before it taps
    // the free button.
    ASSERT_TRUE(StepUntil([] { return Pelinor::VQAdvertisementManager::Instance->isRewardedVideoAvailable(); }));
    ASSERT_TRUE(Tap("IncomeFree"));
    // The request is reported at the tap, whatever becomes of the video. The claim is reported
    // apart from it, once a finished video has granted the level.
    EXPECT_EQ(Reports("rw_ad_incomebutton").size(), 1u);
    Step(10);
    EXPECT_EQ(Upgrades().GetIncome(), 0) << "nothing before the video ends";

    ASSERT_TRUE(Answer(VQRewardedAdResult::Skipped));
    Step(10);
    EXPECT_EQ(Upgrades().GetIncome(), 0) << "a skipped video grants nothing";
    EXPECT_TRUE(Reports("rw_ad_income_claimed").empty());

    // The skipped video has been used up, so the next tap needs another one to be available first.
    ASSERT_TRUE(StepUntil([] { return Pelinor::VQAdvertisementManager::Instance->isRewardedVideoAvailable(); }));
    ASSERT_TRUE(Tap("IncomeFree"));
    Step(10);
    ASSERT_TRUE(Answer(VQRewardedAdResult::Finished));
    // The level is granted through the game's frames and not inside Answer, so a few frames have
    // to pass before it is read.
    Step(2);
    EXPECT_EQ(Upgrades().GetIncome(), 1);
    EXPECT_EQ(Upgrades().GetMoney(), 0);
    EXPECT_EQ(Reports("rw_ad_income_claimed").size(), 1u);
    EXPECT_EQ(Scene().Find("IncomeFree")->GetComponent<UpgradeFreeAd>()->RewardedName(), "rw_ad_income_claimed");
}

TEST_F(UpgradeTest, EveryFreeButtonNamesItsOwnClaimAndGrantsItsOwnStat) {
    // The handlers are called through member pointers instead of taps, which also reaches the
    // buttons of the ending role and of the closed end panel.
    struct Case {
        const char* button;
        void (UpgradeFreeAd::*request)();
        const char* requestReport;
        const char* claim;
    };
    const Case cases[] = {
        {"PowerFree", &UpgradeFreeAd::PowerAdButton, "rw_ad_powerbutton", "rw_ad_power_claimed"},
        {"RateFree", &UpgradeFreeAd::WeldRateAdButton, "rw_ad_weldratebutton", "rw_ad_weldrate_claimed"},
        {"IncomeFree", &UpgradeFreeAd::IncomeAdButton, "rw_ad_incomebutton", "rw_ad_income_claimed"},
        {"SizeFree", &UpgradeFreeAd::SizeAdButton, "rw_ad_sizebutton", "rw_ad_size_claimed"},
        {"AccuracyFree", &UpgradeFreeAd::AccuracyAdButton, "rw_ad_accuracybutton", "rw_ad_accuracy_claimed"},
        {"EndSizeFree", &UpgradeFreeAd::SizeAdButton, "rw_ad_sizebutton", "rw_ad_size_claimed"},
        {"EndAccuracyFree", &UpgradeFreeAd::AccuracyAdButton, "rw_ad_accuracybutton", "rw_ad_accuracy_claimed"},
    };
    BootPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The search includes inactive objects, because the Size and Accuracy buttons are not
        // active in the start role.
        auto* freeAd = Scene().Find(c.button, true)->GetComponent<UpgradeFreeAd>();
        ASSERT_NE(freeAd, nullptr);
        // The counts are compared with those taken just before, since Size and Accuracy each
        // appear twice in the table and write the same report names both times.
        const size_t requests = Reports(c.requestReport).size();
        (freeAd->*c.request)();
        EXPECT_EQ(Reports(c.requestReport).size(), requests + 1);
        EXPECT_EQ(freeAd->RewardedName(), c.claim);
        // The ads service calls the requester once its video has finished.
        const size_t claims = Reports(c.claim).size();
        // The result is handed over directly, so no video has to be available or played for any of
        // the seven buttons.
        freeAd->RewardedResult(VQRewardedAdResult::Finished);
        EXPECT_EQ(Reports(c.claim).size(), claims + 1);
    }
    // Power, Rate and Income have one row in the table and end at level 1. Size and Accuracy have
    // a row for each panel and end at level 2, which shows that both buttons raise the same saved
    // level.
    EXPECT_EQ(Upgrades().GetPower(), 1);
    EXPECT_EQ(Upgrades().GetWeldRate(), 1);
    EXPECT_EQ(Upgrades().GetIncome(), 1);
    EXPECT_EQ(Upgrades().GetSize(), 2) << "both panels' Size buttons grant Size";
    EXPECT_EQ(Upgrades().GetAccuracy(), 2);
}

// --- panels ----------------------------------------------------------------------------------

TEST_F(UpgradeTest, TheStartRoleNeverShowsTheNextButtonAndTheEndingRoleNeverTheStartButtons) {
    BootPlaying();
    // The two lists share no name. An object added to one role of the start panel belongs in its
    // list here, so that it is also checked to be gone in the other role.
    const std::vector<std::string> startRole = {"PowerCard", "RateCard",   "IncomeCard",  "PowerFree",
                                                "RateFree",  "IncomeFree", "StartButton", "TapToPlay"};
    const std::vector<std::string> endingRole = {"SizeCard",   "AccuracyCard", "SizeFree", "AccuracyFree",
                                                 "NextButton", "EndBackdrop",  "EndMoney"};
    // Inactive objects have to be included in the search, because half of the names are expected
    // to be inactive and would otherwise come back as null.
    auto shown = [this](const std::string& name) { return Scene().Find(name, true)->ActiveSelf(); };

    EXPECT_TRUE(Begin().IsPanelOpen()) << "the level opens the start role";
    for (const std::string& name : startRole)
        EXPECT_TRUE(shown(name)) << name;
    for (const std::string& name : endingRole)
        EXPECT_FALSE(shown(name)) << name;

    Begin().OpenEndingPanel();
    for (const std::string& name : startRole)
        EXPECT_FALSE(shown(name)) << name;
    for (const std::string& name : endingRole)
        EXPECT_TRUE(shown(name)) << name;

    // Going back to the start role catches an object that the ending role switched off and nothing
    // switched on again, which the first check alone would miss.
    Begin().OpenBeginingPanel();
    for (const std::string& name : startRole)
        EXPECT_TRUE(shown(name)) << name;
    for (const std::string& name : endingRole)
        EXPECT_FALSE(shown(name)) << name;
}

TEST_F(UpgradeTest, TheStartButtonStartsTheRunAndReportsTheLevelStart) {
    BootPlaying();
    auto* character = Game().GetInGameManager<Zalt::InGame::InGameCharacterManager>();
    ASSERT_NE(character, nullptr);
    // Checked before the tap, so that the started run below can be put down to the button.
    EXPECT_FALSE(character->IsStart());
    ASSERT_TRUE(Tap("StartButton"));
    EXPECT_TRUE(character->IsStart());
    EXPECT_FALSE(Begin().IsPanelOpen());
    // One tap gives one report; a second would count the same level start twice.
    EXPECT_EQ(Reports("LevelStarted").size(), 1u);
    EXPECT_FALSE(Tap("PowerCard")) << "the closed panel takes no taps";
}

TEST_F(UpgradeTest, TheNextButtonsHandOverToTheWinPanel) {
    BootPlaying();
    WinPanel& win = *UI().FindPanel<WinPanel>();
    Begin().OpenEndingPanel();
    // There are three ways to the win panel: this tap, the panel's own handler called directly,
    // and the next button of the end panel.
    ASSERT_TRUE(Tap("NextButton"));
    EXPECT_FALSE(Begin().IsPanelOpen());
    EXPECT_TRUE(win.IsPanelOpen());

    // It also closes the chest's upgrade view.
    UI().ClosePanel<WinPanel>();
    Begin().OpenEndingPanel();
    UI().OpenPanel<UpgradeUIPanelForEnding>();
    // Both upgrade panels are open at this point, and one call has to close the two of them before
    // the win panel stands alone.
    Begin().NextButtonOnClickForEnd();
    EXPECT_FALSE(Begin().IsPanelOpen());
    EXPECT_FALSE(Ending().IsPanelOpen());
    EXPECT_TRUE(win.IsPanelOpen());

    UI().ClosePanel<WinPanel>();
    UI().OpenPanel<UpgradeUIPanelForEnding>();
    ASSERT_TRUE(Tap("EndNextButton"));
    EXPECT_FALSE(Ending().IsPanelOpen());
    EXPECT_TRUE(win.IsPanelOpen());
}

TEST_F(UpgradeTest, TheChestUpgradeViewDrawsItsOwnButtonsAndBuysWithoutABurst) {
    BootPlaying();
    // The start panel is closed so that the purchase below goes through the end panel's own card.
    UI().ClosePanel<UpgradeUIPanelForBegining>();
    Upgrades().SetMoney(Upgrades().SizeMoney()); // no Check: only the panel's opening redraws
    UI().OpenPanel<UpgradeUIPanelForEnding>();
    // The card is fetched through the end panel's setter, since Card() answers with the start
    // panel's drawing of the same key.
    HelperUpgradeUI* card = Ending()._setterUpgrade->Find("Size");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Button->Enabled());
    // The count is taken before the tap and compared afterwards: a purchase here must not take a
    // burst out of the pool.
    const size_t bursts = Bursts().HandedOutCount();
    ASSERT_TRUE(Tap("EndSizeCard"));
    EXPECT_EQ(Upgrades().GetSize(), 1);
    // The balance was exactly the price, so nothing is left and the button closes again for the
    // next level.
    EXPECT_EQ(Upgrades().GetMoney(), 0);
    EXPECT_EQ(card->LevelText->text, "lvl 2");
    EXPECT_FALSE(card->Button->Enabled());
    EXPECT_EQ(Bursts().HandedOutCount(), bursts);
    EXPECT_EQ(Reports("size_button").size(), 1u);
}

TEST_F(UpgradeTest, APaidPurchaseOnTheStartPanelPlaysABurstOnTheBoughtCardForThreeQuartersOfASecond) {
    BootPlaying();
    SetMoney(5000);
    // The pool starts with nothing handed out, so the one burst after the tap, the front of the
    // active list, belongs to this purchase.
    ASSERT_EQ(Bursts().HandedOutCount(), 0u);
    ASSERT_TRUE(Tap("IncomeCard"));
    ASSERT_EQ(Bursts().HandedOutCount(), 1u);
    UpgradeButtonParticle& burst = *Bursts().ActiveList().front();
    const Engine::Rect card = Scene().Find("IncomeCard")->GetComponent<Engine::UIRect>()->CanvasRect();
    const Engine::Rect shown = burst.GetGameObject().GetComponent<Engine::UIRect>()->CanvasRect();
    // The centres are compared in canvas coordinates, with a tolerance of one unit, because the
    // burst and the card are separate objects whose sizes need not match.
    EXPECT_NEAR(shown.Center().x, card.Center().x, 1.0f);
    EXPECT_NEAR(shown.Center().y, card.Center().y, 1.0f);

    Step(30); // 0.5 s
    EXPECT_EQ(Bursts().HandedOutCount(), 1u);
    // Fifty frames have now passed, about 0.83 s, which is beyond the 0.75 s. At thirty frames,
    // 0.5 s, the burst still had to be out.
    Step(20);
    EXPECT_EQ(Bursts().HandedOutCount(), 0u) << "back in its pool after 0.75 s";
    EXPECT_FLOAT_EQ(Scene().Find("IncomeCard")->GetTransform().LocalScale().x, 1.0f) << "the punch settles";
}

// --- errors and the dump ---------------------------------------------------------------------

TEST_F(UpgradeTest, AnEmptyListReadsAsZeroWithOneErrorNamingIt) {
    // The capture is set up before the boot, so that an error logged while the prices are loaded
    // or first drawn is caught as well.
    Engine::Log::Capture capture;
    BootPlaying({{"AccuracyEconomy", Economy("AccuracyEconomyList", {})}});
    EXPECT_EQ(Upgrades().AccuracyMoney(), 0);
    // With no entry at all there is no last one to fall back on, so any index reads as zero.
    EXPECT_FLOAT_EQ(Upgrades().AccuracyValueInGame(3), 0.0f);
    EXPECT_EQ(Upgrades().AcurracyLength(), 0);
    EXPECT_TRUE(capture.Contains("\"AccuracyEconomyList\"", Engine::Log::Level::Error));
    // The list is read several times, by the cards at start-up and by the three calls above, yet
    // the error may appear only once. The count takes in lines of every level that name the list.
    size_t errors = 0;
    for (const auto& line : capture.Lines())
        if (line.text.find("AccuracyEconomyList") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
    // A length of 0 counts as the maximum too, so the card closes instead of offering an upgrade
    // for nothing.
    EXPECT_EQ(Card("Accuracy").MoneyText->text, "Max Lvl") << "nothing to buy";
}

TEST_F(UpgradeTest, TheStateDumpShowsBalanceLevelsPricesAndAffordableButtons) {
    BootPlaying({{"PowerEconomy", Economy("PowerEconomyList", {{100, 0.1f}, {200, 0.2f}})}});
    Upgrades().SetWeldRate(1);
    // The price is read after the weld rate was raised, so the balance equals the cost of the next
    // step exactly and the button counts as affordable.
    SetMoney(Upgrades().WeldRateMoney());
    const json section = World().Dump().Build()["upgrades"];
    EXPECT_EQ(section["money"], Upgrades().GetMoney());
    const json& rate = section["stats"]["Rate"];
    EXPECT_EQ(rate["level"], 1);
    EXPECT_EQ(rate["price"], Upgrades().WeldRateMoney());
    EXPECT_EQ(rate["affordable"], true);
    EXPECT_EQ(rate["button"], "open");
    // The balance is the weld rate's price from the game's own data, so whether it covers Power's
    // 100 is worked out here instead of being fixed.
    EXPECT_EQ(section["stats"]["Power"]["button"], Upgrades().GetMoney() >= 100 ? "open" : "closed");
    EXPECT_EQ(section["stats"]["Power"]["length"], 2);
    Upgrades().IncreasePower(true);
    // The dump is built anew, since `section` holds the state from before the grant. With two
    // entries, one free level reaches index 1, the last, and "max" takes the place of open or
    // closed.
    EXPECT_EQ(World().Dump().Build()["upgrades"]["stats"]["Power"]["button"], "max");
}

} // namespace
