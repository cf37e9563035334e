/*
 * Keeps the wallet and the five stat levels in the save store and derives prices, values and
 * button states from them on demand. The public per-stat methods are thin wrappers over private
 * ones that take a Stat, so a rule changed there holds for all five. Balance and levels are read
 * from the store each time, not cached, so a write has to come before the redraw that shows it.
 * Changing the balance redraws the buy buttons but not the money texts, which need UpdateText. The
 * price lists must be set before Initialize, whose Check reads them.
 */
#include "progression/upgrade/UpgradeManager.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/save/SavedRanges.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "progression/upgrade/HelperUpgradeUI.h"
#include "progression/upgrade/SetterUpgrade.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/items/MoneyTextUIItem.h"
#include "ui/panels/CoreInGamePanel.h"

#include <nlohmann/json.hpp>

namespace Zalt::Core {

const UpgradeManager::StatInfo& UpgradeManager::Info(Stat stat) {
    // Indexed by the number of the Stat, so the rows must stay in the enum's order. A new stat
    // also needs cStatCount raised and a case in List.
    static const StatInfo cInfo[cStatCount] = {
        {Power, "PowerEconomyList"}, {Rate, "WeldRateEconomyList"},     {Income, "IncomeEconomyList"},
        {Size, "SizeEconomyList"},   {Accuracy, "AccuracyEconomyList"},
    };
    return cInfo[static_cast<int>(stat)];
}

void UpgradeManager::Awake() {
    Service::Awake();
    // The section is built when a dump is taken, so it shows the state of that moment.
    GetWorld().Dump().AddSection("upgrades", [this] { return DumpState(); });
}

Engine::Routine UpgradeManager::Initialize() {
    const MainServices& services = Services(*this);
    _dataManager = &services.Data;
    _gameManager = &services.Game;
    _uiManager = &services.UI;
    _moneyTextInCorePanel = _uiManager->FindItem<CoreInGamePanel, MoneyTextUIItem>();
    _moneyTextInWinPanel = _uiManager->FindItem<WinPanel, MoneyTextUIItem>();
    _finalui = _uiManager->FindItem<UpgradeUIPanelForEnding, MoneyTextUIItem>();
    _beginUiMoney = _uiManager->FindItem<UpgradeUIPanelForBegining, MoneyTextUIItem>();
    // Check reads prices: with a list still null, a stat that has a button logs an empty list and
    // reads its price as 0.
    Check();
    UpdateText();
    co_await _waitForEndOfFrame;
}

// --- wallet --------------------------------------------------------------------------------

// Services may ask for the balance before this one has initialised: the record answers at any time.
DataManager& UpgradeManager::Store() const { return Services(*this).Data; }

int UpgradeManager::GetMoney() const { return Store().GetValue<int>(DataManager::Money); }

void UpgradeManager::SetMoney(int newValue) {
    // Stored before the redraw, because DrawButton reads the balance back from the store.
    Store().SetValue<int>(DataManager::Money, newValue);
    RedrawBuyButtons();
}

// The amount is wider than the balance, so a large reward or a negated price reaches the range
// check without overflowing first.
void UpgradeManager::AddMoney(long long amount) { SetMoney(SavedRanges::AddMoney(GetMoney(), amount)); }

void UpgradeManager::UpdateText() {
    const int money = GetMoney();
    for (MoneyTextUIItem* text : {_moneyTextInCorePanel, _moneyTextInWinPanel, _finalui, _beginUiMoney})
        if (text) text->SetText(money);
}

// --- the five stats --------------------------------------------------------------------------

const std::vector<UpgradeData>* UpgradeManager::List(Stat stat) const {
    // There is no default case; the return after the switch covers a number outside the enum,
    // which then reads as an empty list.
    switch (stat) {
    case Stat::Power:
        return PowerList;
    case Stat::Rate:
        return WeldRateList;
    case Stat::Income:
        return IncomeList;
    case Stat::Size:
        return SizeList;
    case Stat::Accuracy:
        return AccuracyList;
    }
    return nullptr;
}

int UpgradeManager::Level(Stat stat) const { return Store().GetValue<int>(Info(stat).key); }

// Writes the store and nothing else. Buttons, texts and the weld machine keep showing the old
// level until the caller refreshes them, as Increase and GrantLevels do.
void UpgradeManager::SetLevel(Stat stat, int value) { Store().SetValue<int>(Info(stat).key, value); }

int UpgradeManager::Length(Stat stat) const {
    const std::vector<UpgradeData>* list = List(stat);
    return list ? static_cast<int>(list->size()) : 0;
}

const UpgradeData* UpgradeManager::Entry(Stat stat, int index) const {
    const std::vector<UpgradeData>* list = List(stat);
    if (!list || list->empty()) {
        // One flag per stat, never cleared here: prices are read on each redraw, and without it
        // the same error would fill the log.
        bool& reported = _emptyListReported[static_cast<int>(stat)];
        if (!reported) {
            reported = true;
            Engine::Log::Error("UpgradeManager: the price list \"{}\" (content/remote/RemoteDefaults.json or the "
                               "remote value) has no entry; its price and value read as 0",
                               Info(stat).listMember);
        }
        return nullptr;
    }
    const size_t n = list->size();
    // With 10 entries, index 4 reads entry 4 and index 12 reads entry 9. A negative index turns
    // into a huge unsigned number and so reads the last entry too.
    return &(*list)[static_cast<size_t>(index) < n ? static_cast<size_t>(index) : n - 1];
}

int UpgradeManager::Price(Stat stat) const {
    const UpgradeData* entry = Entry(stat, Level(stat));
    return entry ? entry->Money : 0;
}

float UpgradeManager::Value(Stat stat, int index) const {
    const UpgradeData* entry = Entry(stat, index);
    return entry ? entry->Value : 0.0f;
}

void UpgradeManager::Increase(Stat stat, bool t) {
    // Paid before the level rises, since Price reads the saved level: going from level 3 to 4
    // costs entry 3's Money. After SetLevel it would charge entry 4.
    if (!t) AddMoney(-static_cast<long long>(Price(stat)));
    SetLevel(stat, SavedRanges::AddStatLevels(Level(stat), 1));
    // The payment has already redrawn the buttons, but with the old level; this pass shows the new
    // level and the next price. A free level gets its only redraw here.
    RedrawBuyButtons();
    UpdateText();
    OpenPowerMachine(stat);
}

void UpgradeManager::GrantLevels(InGame::GateStat gateStat, int count) {
    if (count <= 0) return;
    // The gates list the stats in this service's order.
    const Stat stat = static_cast<Stat>(static_cast<int>(gateStat));
    // The sum is saved in one write, so five levels cause one redraw and not five. Info does not
    // check its index, so gateStat must number one of the five stats.
    SetLevel(stat, SavedRanges::AddStatLevels(Level(stat), count));
    RedrawBuyButtons();
    UpdateText();
    OpenPowerMachine(stat);
}

void UpgradeManager::OpenPowerMachine(Stat stat) {
    if (stat != Stat::Power) return;
    // Outside a level there are no level services, so only the saved level changes. Callers save
    // the level first, as the machine shown is that of the saved one.
    if (const InGame::LevelServices* level = Services(*this).Game.Services())
        level->Character.OpenWeldMachine(false, 0, -1);
}

int UpgradeManager::GetPower() const { return Level(Stat::Power); }
int UpgradeManager::GetWeldRate() const { return Level(Stat::Rate); }
int UpgradeManager::GetIncome() const { return Level(Stat::Income); }
int UpgradeManager::GetSize() const { return Level(Stat::Size); }
int UpgradeManager::GetAccuracy() const { return Level(Stat::Accuracy); }
// These setters only save; a caller that wants the screen to follow has to redraw.
void UpgradeManager::SetPower(int value) { SetLevel(Stat::Power, value); }
void UpgradeManager::SetWeldRate(int value) { SetLevel(Stat::Rate, value); }
void UpgradeManager::SetIncome(int value) { SetLevel(Stat::Income, value); }
void UpgradeManager::SetSize(int value) { SetLevel(Stat::Size, value); }
void UpgradeManager::SetAccuracy(int value) { SetLevel(Stat::Accuracy, value); }

void UpgradeManager::IncreasePower(bool t) { Increase(Stat::Power, t); }
void UpgradeManager::IncreaseWeldRate(bool t) { Increase(Stat::Rate, t); }
void UpgradeManager::IncreaseIncome(bool t) { Increase(Stat::Income, t); }
void UpgradeManager::IncreaseSize(bool t) { Increase(Stat::Size, t); }
void UpgradeManager::IncreaseAccuracy(bool t) { Increase(Stat::Accuracy, t); }

int UpgradeManager::PowerMoney() const { return Price(Stat::Power); }
int UpgradeManager::WeldRateMoney() const { return Price(Stat::Rate); }
int UpgradeManager::IncomeMoney() const { return Price(Stat::Income); }
int UpgradeManager::SizeMoney() const { return Price(Stat::Size); }
int UpgradeManager::AccuracyMoney() const { return Price(Stat::Accuracy); }

// The index comes from the caller and is not the saved level, so a run can ask for a level the
// player has not bought.
float UpgradeManager::PowerValueInGame(int index) const { return Value(Stat::Power, index); }
float UpgradeManager::WeldRateValueInGame(int index) const { return Value(Stat::Rate, index); }
float UpgradeManager::IncomeValueInGame(int index) const { return Value(Stat::Income, index); }
float UpgradeManager::SizeValueInGame(int index) const { return Value(Stat::Size, index); }
float UpgradeManager::AccuracyValueInGame(int index) const { return Value(Stat::Accuracy, index); }

int UpgradeManager::PowerLength() const { return Length(Stat::Power); }
int UpgradeManager::WeldRateLength() const { return Length(Stat::Rate); }
int UpgradeManager::IncomeLength() const { return Length(Stat::Income); }
int UpgradeManager::SizeLength() const { return Length(Stat::Size); }
int UpgradeManager::AcurracyLength() const { return Length(Stat::Accuracy); }

// --- buy buttons -----------------------------------------------------------------------------

SetterUpgrade* UpgradeManager::GetSetterUpgrade(std::string_view key) const {
    // List order decides between panels that share a key: the first one wins, and empty slots are
    // skipped.
    for (SetterUpgrade* setter : _setterUpgradeList)
        if (setter && setter->CheckEmpty(key)) return setter;
    return nullptr;
}

void UpgradeManager::DrawButton(SetterUpgrade& setter, Stat stat) {
    const std::string_view key = Info(stat).key;
    const int money = GetMoney();
    const int price = Price(stat);
    const int level = Level(stat);
    const int length = Length(stat);
    // A balance equal to the price counts as affordable. Both calls get level and length because
    // either may end in the maximum state: with 10 entries, level 9 is the maximum whatever the
    // balance. An empty list gives price 0 and length 0 and shows the maximum as well.
    if (money < price)
        setter.Close(key, price, level, length);
    else
        setter.Open(key, price, level, length);
    ShowWhatItBuys(setter, stat, level, length);
}

// Power, Size and Accuracy pay nothing on the road: their cards say what the player gets, the
// welder model (one a Power level, as the weld hand shows it), the weld balls' scale or the
// Accuracy figure of the next level (of this one at the last level).
void UpgradeManager::ShowWhatItBuys(SetterUpgrade& setter, Stat stat, int level, int length) {
    HelperUpgradeUI* helper = setter.Find(Info(stat).key);
    // Each balance change redraws the buttons, so the text is rebuilt only when the level differs
    // from the one last drawn. A changed price list at the same level therefore leaves the text as
    // it is.
    if (!helper || !helper->BuysText || helper->BuysLevelShown == level) return;
    helper->BuysLevelShown = level;
    // With 10 entries, level 4 gives next = 5 and "WELDER 6"; level 9 stays at 9 and gives "WELDER
    // 10". The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs it
    // not below the lower one.
    const int next = std::clamp(level + 1, 0, std::max(length - 1, 0));
    switch (stat) {
    case Stat::Power: helper->BuysText->text = fmt::format("WELDER {}", next + 1); break;
    case Stat::Size: helper->BuysText->text = fmt::format("BALLS x{:.2f}", SizeValueInGame(next)); break;
    case Stat::Accuracy:
        // The value is a fraction: 0.85 shows as "ACCURACY 85%".
        helper->BuysText->text = fmt::format("ACCURACY {:.0f}%", AccuracyValueInGame(next) * 100.0f);
        break;
    default: break;
    }
}

void UpgradeManager::Check() {
    for (int i = 0; i < cStatCount; ++i) {
        const Stat stat = static_cast<Stat>(i);
        // Draws one setter per key, so a second panel with the same keys is left to
        // RedrawBuyButtons or CheckSetter.
        if (SetterUpgrade* setter = GetSetterUpgrade(Info(stat).key)) DrawButton(*setter, stat);
    }
}

void UpgradeManager::RedrawBuyButtons() {
    for (SetterUpgrade* setter : _setterUpgradeList)
        if (setter) CheckSetter(*setter);
}

void UpgradeManager::CheckSetter(SetterUpgrade& setter) {
    for (int i = 0; i < cStatCount; ++i) {
        const Stat stat = static_cast<Stat>(i);
        // Asking first keeps DrawButton to the stats this panel holds, so a panel may show fewer
        // than five.
        if (setter.CheckEmpty(Info(stat).key)) DrawButton(setter, stat);
    }
}

// --- state dump ------------------------------------------------------------------------------

nlohmann::json UpgradeManager::DumpState() const {
    nlohmann::json section;
    // Until the remote configuration hands over the price lists there are no prices to show (and
    // reading one would report the list as empty).
    const bool listsHandedOver = PowerList && WeldRateList && IncomeList && SizeList && AccuracyList;
    // The section stays a JSON null until both the save and the lists are there.
    if (!Store().IsLoaded() || !listsHandedOver) return section;
    const int money = GetMoney();
    section["money"] = money;
    nlohmann::json& stats = section["stats"];
    for (int i = 0; i < cStatCount; ++i) {
        const Stat stat = static_cast<Stat>(i);
        const int level = Level(stat);
        const int price = Price(stat);
        const int length = Length(stat);
        nlohmann::json entry;
        entry["level"] = level;
        entry["price"] = price;
        entry["length"] = length;
        entry["max"] = level >= length - 1;
        // At the maximum this is false even for a rich player: with 10 entries, level 9 has
        // nothing left to buy.
        entry["affordable"] = level < length - 1 && money >= price;
        // What the first setter that holds the key shows: "open", "closed" or "max".
        SetterUpgrade* setter = GetSetterUpgrade(Info(stat).key);
        const HelperUpgradeUI* helper = setter ? setter->Find(Info(stat).key) : nullptr;
        if (helper && helper->Button) {
            const Engine::Button& button = *helper->Button;
            // interactable is tested first, so a button at the maximum reads "max" whether or not
            // it is enabled; Enabled then separates "open" from "closed".
            entry["button"] = !button.interactable ? "max" : button.Enabled() ? "open" : "closed";
        } else {
            // A JSON null marks a stat that has no setter, helper or button to look at.
            entry["button"] = nullptr;
        }
        stats[std::string(Info(stat).key)] = std::move(entry);
    }
    return section;
}

} // namespace Zalt::Core
