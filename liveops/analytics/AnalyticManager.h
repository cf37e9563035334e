#pragma once
#include "core/services/Service.h"

#include <string>

namespace Zalt::Core {

class DataManager;

// The game's reports to the publisher SDK's analytics (level reports, named events, money
// transactions) and the level-up event of the analytics service: one operation per report.
// The level in every report is the save store's current level at the moment of the report.
// Transactions always have the type "gem", also where the amount is money.
class AnalyticManager : public Service {
public:
    ZALT_CLASS_NAME(AnalyticManager)

    static constexpr const char* cTransactionType = "gem";

    Engine::Routine Initialize() override;

    void LevelStarted();
    // The level report with the run's final flag distance as "score", then the level-completed
    // transaction, the two investment events and the level-up event.
    void LevelCompleted();
    void LevelFailed();
    void TransactionGameStart();
    void TransactionLevelCompleted();
    void InvestmentEvents();
    void FirebaseLevelUpEvent();

    // A stat bought with money: `amount` = money after − money before (negative), `finalAmount`
    // = money after.
    void PowerButton(int newPower, int amount, int finalAmount);
    void RateButton(int newRate, int amount, int finalAmount);
    void IncomeButton(int newIncome, int amount, int finalAmount);
    void SizeButton(int newSize, int amount, int finalAmount);
    void AccuracyButton(int newAccuracy, int amount, int finalAmount);

    // Free-upgrade buttons asking for a rewarded video, and its reward.
    void AdPowerButton();
    void AdWeldRateButton();
    void AdIncomeButton();
    void AdSizeButton();
    void AdAccuracyButton();
    void UpgradeClaimed(const std::string& rewardedName);

    // The win panel: plain collect (`amount` gained), claim asked for, claim paid.
    void WinButton(int amount, int finalAmount);
    void ClaimButton();
    void ClaimButtonResult(int amount, int finalAmount);
    void FailButton();
    void OfferEvent(const std::string& str);
    void RewardedChestEvent();
    void ChestManagerRewardedResult();
    void MiniOfferChestEvent(int amount, int finalAmount);
    void ChestTransaction(int amount, int finalAmount);
    // The plain named event, without parameters.
    void PelinorEvent(const std::string& clickedButton, int currentLevel);

private:
    int Level() const;
    int Money() const;
    void StatButton(const char* source, const char* eventName, const char* parameter, int newLevel, int amount,
                    int finalAmount);

    DataManager* _dataManager = nullptr;
    int _initMoney = 0; // the saved money when the service started; never updated
};

} // namespace Zalt::Core
