/*
 * Turns game happenings into analytics reports. Callers name what happened, and the methods add
 * the saved level and pass the report on as a level report, a money transaction, a named event or
 * a combination of these. Finishing a level sends a whole series, which also draws on the flag
 * distance, the gates of the running level and the saved stats. Initialize has to finish first,
 * because it sets the save store pointer that the reports read through and the opening money that
 * the transactions compare with.
 */
#include "liveops/analytics/AnalyticManager.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "gameplay/gates/InGameGateManager.h"
#include "progression/flag/FinalFlagManager.h"
#include "publisher/FirebaseAnalytics.h"
#include "publisher/PelinorAnalytics.h"

#include <cstdint>

namespace Zalt::Core {
namespace {

// The saved stat levels (the upgrade economy's save keys).
constexpr std::string_view cPowerKey = "Power";
constexpr std::string_view cRateKey = "Rate";
constexpr std::string_view cIncomeKey = "Income";
constexpr std::string_view cSizeKey = "Size";
constexpr std::string_view cAccuracyKey = "Accuracy";

} // namespace

Engine::Routine AnalyticManager::Initialize() {
    // Until this wait is over _dataManager is null, and Level() and Money() dereference it
    // untested, so no report may be sent before then.
    co_await _waitForEndOfFrame;
    _dataManager = &Services(*this).Data;
    // Read once per run of the service. Later transactions use this figure as the opening balance,
    // however many levels have been played since.
    _initMoney = Money();
}

int AnalyticManager::Level() const { return _dataManager->GetLevel(); }

int AnalyticManager::Money() const { return _dataManager->GetValue<int>(DataManager::Money); }

void AnalyticManager::LevelStarted() { Pelinor::LevelStarted(Level()); }

void AnalyticManager::LevelFailed() { Pelinor::LevelFailed(Level()); }

// The level is read from the save again in each step below, so the saved level must not advance
// until this method returns; otherwise the later reports would carry the next level's number.
void AnalyticManager::LevelCompleted() {
    const int score = Services(*this).FinalFlag.GetDistance();
    Pelinor::Params parameters = Pelinor::Params::New().Set("", 0).Set(".", 0).Set("score", score);
    Pelinor::LevelCompleted(Level(), &parameters);
    TransactionLevelCompleted();
    InvestmentEvents();
    FirebaseLevelUpEvent();
}

void AnalyticManager::TransactionLevelCompleted() {
    const int level = Level();
    // Widened to 64 bits before doubling, because twice the money can exceed an int: 1,500,000,000
    // doubled is 3,000,000,000, above the int limit of 2,147,483,647.
    const int64_t finalAmount = 2 * static_cast<int64_t>(Money()) - _initMoney;
    Engine::Log::Debug("current level -> {} init money -> {} Endmoney {}", level, _initMoney, finalAmount);
    Pelinor::Transaction(cTransactionType, level, _initMoney, finalAmount, "level_completed");
}

void AnalyticManager::InvestmentEvents() {
    const InGame::LevelServices* levelServices = Services(*this).Game.Services();
    if (!levelServices) return; // there is no level to report on
    const InGame::InGameGateManager* gates = &levelServices->Gates;
    const int level = Level();

    Pelinor::Params money = Pelinor::Params::New();
    // Whole amounts travel in intVals. Accuracy is kept apart in doubleVals, here and in the level
    // event below, so its type stays the same in both events.
    money.intVals = {{"invest_weldRateGateMoney", gates->GetInvestWeldRate()},
                     {"invest_powerGateMoney", gates->GetInvestPower()},
                     {"invest_incomeGateMoney", gates->GetInvestIncome()},
                     {"invest_sizeGateMoney", gates->GetInvestSize()}};
    money.doubleVals = {{"invest_accuracyGateMoney", static_cast<double>(gates->GetInvestAccuracy())}};
    Pelinor::Event("investment_money", level, &money);

    // Reads a stat level from the save by its key, to be compared with the level the gates hold
    // now.
    auto saved = [this](std::string_view key) { return _dataManager->GetValue<int>(key); };
    Pelinor::Params levels = Pelinor::Params::New();
    // Reports the difference between the gates and the save: a Rate of 7 at the gates with 4 saved
    // gives 3. This only works while the save still holds the old levels; once the gate levels are
    // written to it, the differences become 0.
    levels.intVals = {{"invest_weldRateGateLevel", gates->Rate - saved(cRateKey)},
                      {"invest_powerGateLevel", gates->Power - saved(cPowerKey)},
                      {"invest_incomeGateLevel", gates->Income - saved(cIncomeKey)},
                      {"invest_sizeGateLevel", gates->Size - saved(cSizeKey)}};
    // The subtraction is done first and only its result is converted to double.
    levels.doubleVals = {{"invest_accuracyGateLevel", static_cast<double>(gates->Accuracy - saved(cAccuracyKey))}};
    Pelinor::Event("investment_level", level, &levels);
}

void AnalyticManager::FirebaseLevelUpEvent() {
    using Firebase::FirebaseAnalytics;
    // The event's standard level parameter carries the saved power level, and the game level goes
    // separately as "current_level": power 6 in level 12 is sent as level 6 with current_level 12.
    FirebaseAnalytics::LogEvent(FirebaseAnalytics::EventLevelUp,
                                {{FirebaseAnalytics::ParameterLevel, _dataManager->GetValue<int>(cPowerKey)},
                                 {FirebaseAnalytics::ParameterCharacter, "PowerLevel"},
                                 {"current_level", Level()}});
}

// Amount and final amount are both the opening money, so this record states a starting balance and
// no change.
void AnalyticManager::TransactionGameStart() {
    Pelinor::Transaction(cTransactionType, Level(), _initMoney, _initMoney, "game_start");
}

void AnalyticManager::StatButton(const char* source, const char* eventName, const char* parameter, int newLevel,
                                 int amount, int finalAmount) {
    // Read once, so that the transaction and the event that follows carry the same level.
    const int level = Level();
    Pelinor::Transaction(cTransactionType, level, -static_cast<int64_t>(amount), finalAmount, source);
    Pelinor::Params parameters = Pelinor::Params::New().Set(parameter, newLevel);
    Pelinor::Event(eventName, level, &parameters);
}

void AnalyticManager::PowerButton(int newPower, int amount, int finalAmount) {
    StatButton("power_button", "PowerButton", "PowerUpgrade", newPower, amount, finalAmount);
}
// This stat is "Rate" in the save, but all three names reported for it say weldRate or WeldRate.
void AnalyticManager::RateButton(int newRate, int amount, int finalAmount) {
    StatButton("weldRate_button", "WeldRateButton", "WeldRateUpgrade", newRate, amount, finalAmount);
}
void AnalyticManager::IncomeButton(int newIncome, int amount, int finalAmount) {
    StatButton("income_button", "IncomeButton", "IncomeUpgrade", newIncome, amount, finalAmount);
}
void AnalyticManager::SizeButton(int newSize, int amount, int finalAmount) {
    StatButton("size_button", "SizeButton", "SizeUpgrade", newSize, amount, finalAmount);
}
void AnalyticManager::AccuracyButton(int newAccuracy, int amount, int finalAmount) {
    StatButton("accuracy_button", "AccuracyButton", "AccuracyUpgrade", newAccuracy, amount, finalAmount);
}

// The ad buttons report only the request. No money moves, so there is no transaction; the reward
// is reported separately through UpgradeClaimed.
void AnalyticManager::AdPowerButton() { PelinorEvent("rw_ad_powerbutton", Level()); }
void AnalyticManager::AdWeldRateButton() { PelinorEvent("rw_ad_weldratebutton", Level()); }
void AnalyticManager::AdIncomeButton() { PelinorEvent("rw_ad_incomebutton", Level()); }
void AnalyticManager::AdSizeButton() { PelinorEvent("rw_ad_sizebutton", Level()); }
void AnalyticManager::AdAccuracyButton() { PelinorEvent("rw_ad_accuracybutton", Level()); }
// The caller supplies the whole event name, which is sent unchanged.
void AnalyticManager::UpgradeClaimed(const std::string& rewardedName) { PelinorEvent(rewardedName, Level()); }

void AnalyticManager::WinButton(int amount, int finalAmount) {
    Pelinor::Transaction(cTransactionType, Level(), amount, finalAmount, "no_thanks_button");
    PelinorEvent("NoThanksWinButton", Level());
}

// Sent when the claim is asked for; ClaimButtonResult follows only once it is paid. Comparing the
// two events shows how many claims were not completed.
void AnalyticManager::ClaimButton() { PelinorEvent("rw_ad_claimbutton", Level()); }

void AnalyticManager::ClaimButtonResult(int amount, int finalAmount) {
    Pelinor::Transaction(cTransactionType, Level(), amount, finalAmount, "claim_ad_button");
    PelinorEvent("rw_ad_claimbutton_claimed", Level());
}

void AnalyticManager::FailButton() { PelinorEvent("FailButton", Level()); }
void AnalyticManager::OfferEvent(const std::string& str) { PelinorEvent(str, Level()); }
void AnalyticManager::RewardedChestEvent() { PelinorEvent("rw_ad_chest", Level()); }
void AnalyticManager::ChestManagerRewardedResult() { PelinorEvent("rw_ad_chest_claimed", Level()); }

// The same string serves as the transaction's source and as the event's name.
void AnalyticManager::MiniOfferChestEvent(int amount, int finalAmount) {
    Pelinor::Transaction(cTransactionType, Level(), amount, finalAmount, "chest_gem");
    PelinorEvent("chest_gem", Level());
}

// Sends a transaction only, without a named event beside it.
void AnalyticManager::ChestTransaction(int amount, int finalAmount) {
    Pelinor::Transaction(cTransactionType, Level(), amount, finalAmount, "score_chest");
}

// Common exit for the events without parameters. The level is passed in and not read here, so a
// caller outside this class has to supply the right one.
void AnalyticManager::PelinorEvent(const std::string& clickedButton, int currentLevel) {
    Pelinor::Event(clickedButton, currentLevel);
}

} // namespace Zalt::Core
