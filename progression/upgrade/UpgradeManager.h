#pragma once
#include "core/services/Service.h"
#include "progression/upgrade/UpgradeData.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

namespace Zalt::InGame {
class InGameCharacterManager;
enum class GateStat;
}

namespace Zalt::Core {

class DataManager;
class GameManager;
class MoneyTextUIItem;
class SetterUpgrade;
class UIManager;

// The player's wallet and the five upgradable stats: the saved money balance ("Money"), the
// saved level of each stat (0-based, the number of levels bought) and the five price tables
// that give, per level, the price of the next purchase and the stat's value in play.
//
// A stat is capped for buying at saved level length − 1 (its last entry's price is never
// charged); free grants may push the saved level past it, and every lookup past the end reads
// the last entry. Saved values change only on purchases and grants, never per frame.
class UpgradeManager : public Service {
public:
    ZALT_CLASS_NAME(UpgradeManager)

    // Save keys of the stat levels. The weld-rate stat is saved under "Rate".
    static constexpr std::string_view Power = "Power";
    static constexpr std::string_view Rate = "Rate";
    static constexpr std::string_view Income = "Income";
    static constexpr std::string_view Size = "Size";
    static constexpr std::string_view Accuracy = "Accuracy";

    // Takes the save store, the level lifecycle and the UI service, finds the four money texts,
    // refreshes the buy buttons and the money texts, then waits for the end of the frame.
    Engine::Routine Initialize() override;

    int GetMoney() const;
    // No clamping: any int, negative too. Every buy button in view follows the new balance at
    // once (RedrawBuyButtons), whoever changed it: a chest, a claim, notes, an offer, a purchase.
    void SetMoney(int newValue);
    // Adds to the balance (a negative amount spends), held within the saved range of "Money"
    // (0 to 2147483647) instead of overflowing.
    void AddMoney(long long amount);
    // Shows the balance (read once) on the money texts of the in-level overlay, the win panel
    // and both upgrade panels.
    void UpdateText();

    // Saved stat levels.
    int GetPower() const;
    int GetWeldRate() const;
    int GetIncome() const;
    int GetSize() const;
    int GetAccuracy() const;
    void SetPower(int value);
    void SetWeldRate(int value);
    void SetIncome(int value);
    void SetSize(int value);
    void SetAccuracy(int value);

    // Buys one level: t = false pays the price read before the level rises (the balance is not
    // checked; the buy buttons are enabled only when it covers the price), t = true is free
    // (rewards, offers). Then refreshes the buttons and money texts; Power also shows the weld
    // machine of the new saved level.
    void IncreasePower(bool t);
    void IncreaseWeldRate(bool t);
    void IncreaseIncome(bool t);
    void IncreaseSize(bool t);
    void IncreaseAccuracy(bool t);
    // Free levels of a stat (stats in the gates' order), saved once: the saved level rises by
    // `count` up to the top of its range (100000).
    void GrantLevels(InGame::GateStat stat, int count);

    // Price of the next level: the entry at the saved level, or the last entry past the end.
    int PowerMoney() const;
    int WeldRateMoney() const;
    int IncomeMoney() const;
    int SizeMoney() const;
    int AccuracyMoney() const;

    // The stat's value at an in-run level (index ≥ 0): the entry at index, or the last entry.
    float PowerValueInGame(int index) const;
    float WeldRateValueInGame(int index) const;
    float IncomeValueInGame(int index) const;
    float SizeValueInGame(int index) const;
    float AccuracyValueInGame(int index) const;

    // Number of entries of each list.
    int PowerLength() const;
    int WeldRateLength() const;
    int IncomeLength() const;
    int SizeLength() const;
    int AcurracyLength() const;

    // Refreshes the buy button of every stat, in the order Power, Rate, Income, Size, Accuracy:
    // the first setter of _setterUpgradeList that holds the stat's key draws it affordable
    // (balance ≥ price), unaffordable or at its maximum.
    void Check();
    // Draws every setter of _setterUpgradeList with the balance and levels of now: both upgrade
    // panels, though they share keys.
    void RedrawBuyButtons();
    // Draws every stat that `setter` holds, the way Check draws the first setter of each key.
    // For a panel whose keys an earlier setter also holds (Check never reaches it).
    void CheckSetter(SetterUpgrade& setter);
    // The first setter of _setterUpgradeList whose map holds key, or null.
    SetterUpgrade* GetSetterUpgrade(std::string_view key) const;

    // Editor data: the buy-button drawers, in the order Check searches them.
    std::vector<SetterUpgrade*> _setterUpgradeList;

    // The price tables, shared with the remote configuration, which points them at its own
    // records when it reads them (before this service initialises). Null reads as empty.
    std::vector<UpgradeData>* WeldRateList = nullptr;
    std::vector<UpgradeData>* PowerList = nullptr;
    std::vector<UpgradeData>* IncomeList = nullptr;
    std::vector<UpgradeData>* SizeList = nullptr;
    std::vector<UpgradeData>* AccuracyList = nullptr;

    // Balance, saved levels, prices, lengths and each stat's button state, for the state dump.
    nlohmann::json DumpState() const;

protected:
    void Awake() override;

private:
    enum class Stat { Power, Rate, Income, Size, Accuracy };
    static constexpr int cStatCount = 5;
    struct StatInfo {
        std::string_view key;   // save key and setter key
        const char* listMember; // the remote record's list, for messages
    };
    static const StatInfo& Info(Stat stat);
    // A Power level bought or granted during a level shows its new weld machine at once.
    void OpenPowerMachine(Stat stat);

    DataManager& Store() const; // the save store, looked up on first use
    const std::vector<UpgradeData>* List(Stat stat) const;
    int Level(Stat stat) const;
    void SetLevel(Stat stat, int value);
    int Price(Stat stat) const;
    float Value(Stat stat, int index) const;
    int Length(Stat stat) const;
    void Increase(Stat stat, bool t);
    void DrawButton(SetterUpgrade& setter, Stat stat);
    // The card line of what Power, Size or Accuracy's next level brings.
    void ShowWhatItBuys(SetterUpgrade& setter, Stat stat, int level, int length);
    // The list's entry for a level (the last entry past the end), or null for an empty list.
    const UpgradeData* Entry(Stat stat, int index) const;

    MoneyTextUIItem* _moneyTextInCorePanel = nullptr;
    MoneyTextUIItem* _moneyTextInWinPanel = nullptr;
    MoneyTextUIItem* _finalui = nullptr;
    MoneyTextUIItem* _beginUiMoney = nullptr;
    DataManager* _dataManager = nullptr;
    GameManager* _gameManager = nullptr;
    UIManager* _uiManager = nullptr;
    mutable bool _emptyListReported[cStatCount] = {}; // each empty list is reported once
};

} // namespace Zalt::Core
