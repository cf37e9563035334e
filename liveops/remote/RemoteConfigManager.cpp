/*
 * Fills the game's tunable records at start-up, from the publisher's remote configuration or from
 * the default records, and answers the getters that read them. Two sets stand side by side: the
 * defaults inherited from RemoteDefaults (InterstitialOptions) and the values in force in the
 * underscore members (_interstitialOptions). Awake loads the defaults and has to run before
 * Initialize, whose two branches, ReadAllKeys and UseDefaults, both build on them. A remote value
 * that fails its check gives way to its default, and comma-separated level texts become int lists.
 * The upgrade and offer managers receive pointers to lists kept here, so those lists are shared,
 * not copied.
 */
#include "liveops/remote/RemoteConfigManager.h"

#include "core/level/GameManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/remote/EconomyRanges.h"
#include "liveops/remote/LevelOrderLists.h"
#include "progression/upgrade/UpgradeManager.h"
#include "publisher/PelinorRemoteConfig.h"
#include "engine/World.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace Zalt::Core {
namespace {

// Compares the version text exactly, so "1.8" does not match "1.8.0"; with duplicate versions the
// first entry wins. The result points into the record and is valid only while its list is
// unchanged.
const LevelOrderData* FindVersion(const LevelOrder2& record, const std::string& version) {
    for (const LevelOrderData& entry : record.LevelOrder)
        if (entry.Version == version) return &entry;
    return nullptr;
}

} // namespace

void RemoteConfigManager::Awake() {
    Service::Awake();
    const auto file = GetWorld().Desc().contentFolder / defaultsFile;
    std::string error;
    // The cast picks the base part, so the file fills the default records and leaves the
    // underscore records of this class alone. _isActive is not among the JSON fields of
    // RemoteDefaults, so the file does not switch remote reading on or off. A failed load is
    // logged and start-up goes on.
    if (!Engine::FromJsonFile(file, static_cast<RemoteDefaults&>(*this), error)) Engine::Log::Error("{}", error);
    // The callback captures this and reads the lists when it is called, so it shows the values in
    // force at that moment; it must not be called once the manager is gone.
    GetWorld().Dump().AddSection("remote", [this] {
        nlohmann::json section;
        section["levelOrder"] = _levelOrderList;
        section["levelOrderAfterFinish"] = _levelOrderAfterFinishList;
        section["rateUs"] = _rateUsList;
        section["levelEnding"] = _levelEnding.LvlEnding;
        return section;
    });
}

Engine::Routine RemoteConfigManager::Initialize() {
    const MainServices& services = Services(*this);
    // These pointers are needed further down: the level order lookup asks the game manager for the
    // version, and HandOverLists writes to the upgrade manager.
    _gameManager = &services.Game;
    _upgradeManager = &services.Upgrades;
    _dataManager = &services.Data;
    // The records are filled after this wait. A getter called earlier sees the initial values of a
    // fresh record, such as 3 for a velocity, and not the content file's defaults.
    co_await _waitForEndOfFrame;
    if (_isActive) {
        ReadAllKeys();
    } else {
        Engine::Log::Info("remote configuration is switched off; the default records apply");
        UseDefaults();
    }
}

// Hands over the default as JSON text for the fallback, so a missing key takes the same parsing
// path as a remote one. The text is parsed into a fresh record and moved into current at the end,
// so a failed parse leaves no half-read fields behind.
template <class T> void RemoteConfigManager::ReadTextKey(const char* key, const T& defaults, T& current) {
    const std::string text = Pelinor::RemoteConfig::GetInstance().Get(key, GetStr(defaults));
    T record{};
    std::string error;
    if (!Engine::FromJson(text, record, error)) {
        Engine::Log::Error("remote configuration: \"{}\" does not read as its record ({}); using its default", key,
                           error);
        // Replaces the whole record, because a failed parse may have filled some of its fields
        // already.
        record = defaults;
    }
    current = std::move(record);
}

bool RemoteConfigManager::ReadBoolKey(const char* key, bool defaultValue) {
    return Pelinor::RemoteConfig::GetInstance().GetBool(key, defaultValue);
}

float RemoteConfigManager::ReadFloatKey(const char* key, float defaultValue) {
    const float value = Pelinor::RemoteConfig::GetInstance().GetFloat(key, defaultValue);
    // Both bounds are inclusive, so 0 and 100 pass. The test asks whether the value is inside the
    // range, so NaN, which fails both comparisons, also ends at the default.
    if (value >= cMinVelocity && value <= cMaxVelocity) return value;
    Engine::Log::Error("remote configuration: \"{}\" {} is outside {} to {}; using its default", key, value,
                       cMinVelocity, cMaxVelocity);
    return defaultValue;
}

// A step list with a step below 1 never lets its counter reach the step: the default record.
template <class T> void RemoteConfigManager::CheckSteps(const char* key, const T& defaults, T& current) {
    const auto& steps = current.StepInterval;
    // One bad step refuses the whole list: {3, 0, 5} becomes the default list, not {3, 5}. An
    // empty list passes, since all_of is true for no elements; StepAt deals with that case when a
    // step is asked for.
    if (std::all_of(steps.begin(), steps.end(), [](int step) { return step >= 1; })) return;
    Engine::Log::Error("remote configuration: \"{}\" holds a step below 1; using its default", key);
    current = defaults;
}

// An economy list with a number outside its range (EconomyRanges.h): the default record. A
// default that is itself out of range is refused too (the list reads as empty, which the
// upgrade manager reports), so no table can make a price or a stat unbounded.
void RemoteConfigManager::CheckEconomy(const EconomyRanges::ValueRange& range, const std::vector<UpgradeData>& defaults,
                                       std::vector<UpgradeData>& current) {
    // An empty text means that no problem was found; otherwise the text describes the problem and
    // goes into the error line.
    std::string problem = EconomyRanges::CheckList(range, current);
    if (problem.empty()) return;
    Engine::Log::Error("remote configuration: {}; using its default", problem);
    current = defaults;
    // The second check looks at the copied default. On the UseDefaults path current already equals
    // the default, so a bad list fails both checks and ends up empty.
    problem = EconomyRanges::CheckList(range, current);
    if (problem.empty()) return;
    Engine::Log::Error("{}: the default {}; the list is left empty", defaultsFile, problem);
    current.clear();
}

// Runs on the remote and on the default path. Range, default list and current list in a row must
// belong to the same stat: the five lists share one type, so the compiler would not notice a
// mix-up.
void RemoteConfigManager::CheckEconomies() {
    CheckEconomy(EconomyRanges::cWeldRate, WeldRateEconomy.WeldRateEconomyList, _weldRateEconomy.WeldRateEconomyList);
    CheckEconomy(EconomyRanges::cAccuracy, AccuracyEconomy.AccuracyEconomyList, _accuracyEconomy.AccuracyEconomyList);
    CheckEconomy(EconomyRanges::cPower, PowerEconomy.PowerEconomyList, _powerEconomy.PowerEconomyList);
    CheckEconomy(EconomyRanges::cSize, SizeEconomy.SizeEconomyList, _sizeEconomy.SizeEconomyList);
    CheckEconomy(EconomyRanges::cIncome, IncomeEconomy.IncomeEconomyList, _incomeEconomy.IncomeEconomyList);
}

// Order matters here: each check follows the read of its record, because a later read would bring
// unchecked values back, and the lists are handed over once the economies have been checked.
void RemoteConfigManager::ReadAllKeys() {
    ReadTextKey("InterstitialOptions", InterstitialOptions, _interstitialOptions);
    // Resetting first gives the record its initial values before its field is set. This key holds
    // a plain bool and not a JSON record, so it does not go through ReadTextKey.
    _androidHapticOptions = {};
    _androidHapticOptions.AndroidHapticOption =
        ReadBoolKey("AndroidHapticOptions", AndroidHapticOptions.AndroidHapticOption);
    ReadTextKey("PowerGateStepInterval", PowerGateStepInterval, _powerGateStepInterval);
    ReadTextKey("WeldRateGateStepInterval", WeldRateGateStepInterval, _weldRateGateStepInterval);
    ReadTextKey("AccuracyGateStepInterval", AccuracyGateStepInterval, _accuracyGateStepInterval);
    ReadTextKey("SizeGateStepInterval", SizeGateStepInterval, _sizeGateStepInterval);
    ReadTextKey("IncomeStepInterval", IncomeStepInterval, _incomeStepInterval);
    CheckSteps("PowerGateStepInterval", PowerGateStepInterval, _powerGateStepInterval);
    CheckSteps("WeldRateGateStepInterval", WeldRateGateStepInterval, _weldRateGateStepInterval);
    CheckSteps("AccuracyGateStepInterval", AccuracyGateStepInterval, _accuracyGateStepInterval);
    CheckSteps("SizeGateStepInterval", SizeGateStepInterval, _sizeGateStepInterval);
    CheckSteps("IncomeStepInterval", IncomeStepInterval, _incomeStepInterval);
    ReadTextKey("WeldRateEconomy", WeldRateEconomy, _weldRateEconomy);
    ReadTextKey("AccuracyEconomy", AccuracyEconomy, _accuracyEconomy);
    ReadTextKey("PowerEconomy", PowerEconomy, _powerEconomy);
    ReadTextKey("SizeEconomy", SizeEconomy, _sizeEconomy);
    ReadTextKey("IncomeEconomy", IncomeEconomy, _incomeEconomy);
    CheckEconomies();
    ReadTextKey("OfferOptions", OfferOptions, _offerOptions);
    // The economy and offer records have their final values here, so the other managers never
    // receive pointers to unchecked economy lists.
    HandOverLists();
    _gunUpVertical = {};
    _gunUpVertical.GunUpVerticalVelocity = ReadFloatKey("GunUpVertical", GunUpVertical.GunUpVerticalVelocity);
    _gunUpHorizontal = {};
    _gunUpHorizontal.GunUpHorizontalVelocity =
        ReadFloatKey("GunUpHorizontal", GunUpHorizontal.GunUpHorizontalVelocity);
    _weldVertical = {};
    // The leading space is part of the key, here and in " WeldHorizontal"; without it a different
    // key would be asked for.
    _weldVertical.WeldVerticalVelocity = ReadFloatKey(" WeldVertical", WeldVertical.WeldVerticalVelocity);
    _weldHorizontal = {};
    _weldHorizontal.WeldHorizontalVelocity = ReadFloatKey(" WeldHorizontal", WeldHorizontal.WeldHorizontalVelocity);
    ReadTextKey("FinalChestGemAmount", FinalChestGemAmount, _finalChestGemAmount);
    // A problem in the amounts replaces the whole list, so remote and default amounts are not
    // mixed within one list.
    if (const std::string problem = EconomyRanges::CheckChestGems(_finalChestGemAmount.FinalChestGemAmounts);
        !problem.empty()) {
        Engine::Log::Error("remote configuration: {}; using its default", problem);
        _finalChestGemAmount = FinalChestGemAmount;
    }
    _enableFinalFake = {};
    // The key is "EnableFakeFinal" while the record is EnableFinalFake; the two word orders are
    // not interchangeable.
    _enableFinalFake.Enable = ReadBoolKey("EnableFakeFinal", EnableFinalFake.Enable);
    _enableSounds = {};
    _enableSounds.Enable = ReadBoolKey("EnableSounds", EnableSounds.Enable);
    ReadTextKey("FakeFinal", FakeFinal, _fakeFinal);
    RateUsHandle();
    // Decides as well whether the older "LevelOrder" key is read: that happens only when
    // "LevelOrder2" has no entry for this game version.
    LevelOrder2Handle();
    ReadTextKey("WeldReactionIndicator", WeldReaction, _weldReaction);
    ReadTextKey("EnableWeldBar", WeldBar, _weldBar);
    ReadTextKey("WeldGemIndicator", WeldGem, _weldGem);
    ReadTextKey("LevelEnding", LevelEnding, _levelEnding);
    // Variants 0 to 4 are accepted; 5 or -1 brings back the default record.
    if (_levelEnding.LvlEnding < 0 || _levelEnding.LvlEnding > cLastLevelEnding) {
        Engine::Log::Error("remote configuration: \"LevelEnding\" variant {} is outside 0 to {}; using its default",
                           _levelEnding.LvlEnding, cLastLevelEnding);
        _levelEnding = LevelEnding;
    }
    ReadTextKey("GeneratedLevels", GeneratedLevels, _generatedLevels);
    // Written as a negated "inside the range" so that NaN is refused too; "below 0 or above 10"
    // would let it through. Only the steepness is replaced, while Enable and Seed keep their
    // remote values.
    if (!(_generatedLevels.Steepness >= 0.0f && _generatedLevels.Steepness <= cMaxSteepness)) {
        Engine::Log::Error("remote configuration: \"GeneratedLevels\" steepness {} is outside 0 to {}; using {}",
                           _generatedLevels.Steepness, cMaxSteepness, GeneratedLevels.Steepness);
        _generatedLevels.Steepness = GeneratedLevels.Steepness;
    }
}

void RemoteConfigManager::UseDefaults() {
    // Through d the right-hand sides name the default records, which differ from their targets by
    // little more than the underscore. A new record needs a line here as well as a read in
    // ReadAllKeys, or it keeps its initial values when remote reading is off.
    const RemoteDefaults& d = *this;
    _interstitialOptions = d.InterstitialOptions;
    _androidHapticOptions = d.AndroidHapticOptions;
    _powerGateStepInterval = d.PowerGateStepInterval;
    _weldRateGateStepInterval = d.WeldRateGateStepInterval;
    _accuracyGateStepInterval = d.AccuracyGateStepInterval;
    _sizeGateStepInterval = d.SizeGateStepInterval;
    _incomeStepInterval = d.IncomeStepInterval;
    _accuracyEconomy = d.AccuracyEconomy;
    _powerEconomy = d.PowerEconomy;
    _sizeEconomy = d.SizeEconomy;
    _incomeEconomy = d.IncomeEconomy;
    _weldRateEconomy = d.WeldRateEconomy;
    _offerOptions = d.OfferOptions;
    _gunUpVertical = d.GunUpVertical;
    _gunUpHorizontal = d.GunUpHorizontal;
    _weldVertical = d.WeldVertical;
    _weldHorizontal = d.WeldHorizontal;
    _finalChestGemAmount = d.FinalChestGemAmount;
    _enableFinalFake = d.EnableFinalFake;
    _fakeFinal = d.FakeFinal;
    _levelOrder = d.LevelOrder;
    _levelOrder2 = d.LevelOrder2;
    _rateUs = d.RateUs;
    _enableSounds = d.EnableSounds;
    _weldReaction = d.WeldReaction;
    _weldBar = d.WeldBar;
    _weldGem = d.WeldGem;
    _levelEnding = d.LevelEnding;
    _generatedLevels = d.GeneratedLevels;
    // The defaults pass the same range check as remote lists, before the pointers are handed out.
    CheckEconomies();
    HandOverLists();
    // With no usable list the game has no rate-us levels, and GetRateUs answers false.
    if (!ParseNumberList(_rateUs.RateUsLevel, _rateUsList)) _rateUsList.clear();
    // Goes straight to the default level records, since the Handle methods would read the remote
    // keys.
    BuildDefaultLevelLists();
}

// Passes addresses of vectors inside this object. Assigning new contents to a list keeps its
// address, so receivers see the change without another hand-over, but they must not use the
// pointers after this manager is destroyed.
void RemoteConfigManager::HandOverLists() {
    _upgradeManager->WeldRateList = &_weldRateEconomy.WeldRateEconomyList;
    _upgradeManager->AccuracyList = &_accuracyEconomy.AccuracyEconomyList;
    _upgradeManager->PowerList = &_powerEconomy.PowerEconomyList;
    _upgradeManager->SizeList = &_sizeEconomy.SizeEconomyList;
    _upgradeManager->IncomeList = &_incomeEconomy.IncomeEconomyList;
    Services(*this).Offers.AllOfferList = &_offerOptions.OfferHelper;
}

void RemoteConfigManager::RateUsHandle() {
    ReadTextKey("RateUs", RateUs, _rateUs);
    // One bad piece refuses the whole text: "5,x,20" does not become 5 and 20 but falls back to
    // the default text.
    if (ParseNumberList(_rateUs.RateUsLevel, _rateUsList)) return;
    Engine::Log::Error("remote configuration: \"RateUs\" holds a piece that is not a level number; using its default");
    _rateUs = RateUs;
    if (!ParseNumberList(_rateUs.RateUsLevel, _rateUsList)) _rateUsList.clear();
}

bool RemoteConfigManager::BuildLevelLists(const std::string& order, const std::string& afterFinish, const char* key) {
    std::vector<int> main, after;
    // Both texts are parsed into local lists first, so a failure leaves the lists in force
    // untouched and the caller can try another source. The after-finish list must have an entry
    // because it is repeated for levels past the main order.
    if (!ParseNumberList(order, main) || !ParseNumberList(afterFinish, after) || after.empty()) {
        Engine::Log::Error("remote configuration: \"{}\" needs comma-separated level numbers and a non-empty "
                           "after-finish list; using its default",
                           key);
        return false;
    }
    _levelOrderList = std::move(main);
    _levelOrderAfterFinishList = std::move(after);
    return true;
}

// Tries the default LevelOrder2 entry for this game version, then the default LevelOrder, and last
// a fixed list. Both lists are therefore filled when it returns, whatever the content file holds.
void RemoteConfigManager::BuildDefaultLevelLists() {
    const std::string& version = _gameManager->GetSettings().Version;
    if (const LevelOrderData* entry = FindVersion(LevelOrder2, version))
        if (BuildLevelLists(entry->LvlOrder, entry->LvlOrderAfterFinish, "LevelOrder2")) return;
    if (BuildLevelLists(LevelOrder.LvlOrder, LevelOrder.LvlOrderAfterFinish, "LevelOrder")) return;
    Engine::Log::Error("the default level order is unusable; playing level asset 1 only");
    _levelOrderList = {1};
    // With 1 in both lists, level 1 takes it from the main order and level 2 onwards from the
    // repeated list.
    _levelOrderAfterFinishList = {1};
}

void RemoteConfigManager::LevelOrderHandle() {
    Engine::Log::Debug("Level Order has been played");
    ReadTextKey("LevelOrder", LevelOrder, _levelOrder);
    if (BuildLevelLists(_levelOrder.LvlOrder, _levelOrder.LvlOrderAfterFinish, "LevelOrder")) return;
    // Unusable remote text counts as none: the default LevelOrder record, as when the key is absent.
    _levelOrder = LevelOrder;
    // The default LevelOrder gets its own try before BuildDefaultLevelLists, which would prefer a
    // default LevelOrder2 entry for this version.
    if (!BuildLevelLists(_levelOrder.LvlOrder, _levelOrder.LvlOrderAfterFinish, "LevelOrder")) BuildDefaultLevelLists();
}

void RemoteConfigManager::LevelOrder2Handle() {
    Engine::Log::Debug("Level Order2 has been played");
    ReadTextKey("LevelOrder2", LevelOrder2, _levelOrder2);
    const std::string& version = _gameManager->GetSettings().Version;
    // Searches the record just read, whereas BuildDefaultLevelLists searches the default one. The
    // pointer stays valid below because building the lists does not change _levelOrder2.
    const LevelOrderData* entry = FindVersion(_levelOrder2, version);
    if (!entry) {
        LevelOrderHandle();
        return;
    }
    // An entry that matches the version but has unusable text leads to the defaults; the remote
    // "LevelOrder" key is not tried in that case.
    if (!BuildLevelLists(entry->LvlOrder, entry->LvlOrderAfterFinish, "LevelOrder2")) BuildDefaultLevelLists();
    // Traces for a developer: shown with --verbose.
    for (int asset : _levelOrderList) Engine::Log::Debug("{} --- ", asset);
    for (int asset : _levelOrderAfterFinishList) Engine::Log::Debug("{} --- loop ", asset);
}

// With the order 1,2,3 and the after-finish list 2,3, levels 4, 5 and 6 load assets 2, 3 and 2.
// With firstGenerated 5, level 4 still loads asset 2 but level 5 loads asset 5.
int RemoteConfigManager::GetLevel(int levelNo, int firstGenerated) const {
    Engine::Log::Debug("{}", levelNo);
    if (levelNo < 1) Engine::Log::Error("level number {} is below 1; loading the first level of the order", levelNo);
    return LevelAssetFor(levelNo, _levelOrderList, _levelOrderAfterFinishList, firstGenerated);
}

// Asks the data manager on each call, so the answer follows the player's progress although the
// records stay fixed. Initialize must have set the pointer first.
int RemoteConfigManager::CurrentLevelNumber() const { return _dataManager->GetLevel(); }

bool RemoteConfigManager::GetRateUs() const {
    return std::find(_rateUsList.begin(), _rateUsList.end(), CurrentLevelNumber()) != _rateUsList.end();
}

// Box values count from 1 and 0 means no gems. With the list {5, 10} and the defaults {5, 10, 20},
// value 2 gives 10, value 3 logs an error and gives the default 20, and value 9 or -1 gives the
// last default, also 20.
int RemoteConfigManager::GetFinalChestGemAmount(int index) const {
    if (index == 0) return 0;
    const auto& list = _finalChestGemAmount.FinalChestGemAmounts;
    if (index > 0 && static_cast<size_t>(index) <= list.size()) return list[static_cast<size_t>(index - 1)];
    const auto& defaults = FinalChestGemAmount.FinalChestGemAmounts;
    Engine::Log::Error("remote configuration: \"FinalChestGemAmount\" has no entry for box value {}", index);
    if (index > 0 && static_cast<size_t>(index) <= defaults.size()) return defaults[static_cast<size_t>(index - 1)];
    return defaults.empty() ? 0 : defaults.back();
}

bool RemoteConfigManager::GetFakeData(int& percent, int& min, int& max) const {
    // Cleared first, so a caller that ignores a false result finds zeros and not old numbers.
    percent = 0;
    min = 0;
    max = 0;
    const int level = CurrentLevelNumber();
    for (const FakeFinalData& entry : _fakeFinal.FakeFinalList) {
        // The first entry for the level wins. The on/off switch is not consulted here;
        // GetEnableFinalFake reports it separately.
        if (entry.LevelNumber != level) continue;
        percent = entry.Percent;
        min = entry.Min;
        max = entry.Max;
        return true;
    }
    return false;
}

// Falls back in stages. With current {2, 3} and defaults {4, 5, 6}, level 1 gives 3, level 2 logs
// an error and gives 6, and level 7 gives the last default, 6. Without defaults the last current
// step serves, and with both lists empty the step is 1, so the result does not drop to 0 for lack
// of a list.
int RemoteConfigManager::StepAt(const std::vector<int>& current, const std::vector<int>& defaults, int i,
                                const char* key) const {
    if (i >= 0 && static_cast<size_t>(i) < current.size()) return current[static_cast<size_t>(i)];
    Engine::Log::Error("remote configuration: \"{}\" has no step for gate level {}", key, i);
    if (i >= 0 && static_cast<size_t>(i) < defaults.size()) return defaults[static_cast<size_t>(i)];
    if (!defaults.empty()) return defaults.back();
    return current.empty() ? 1 : current.back();
}

namespace {
// The gates of the level in play (none between levels).
InGame::InGameGateManager* Gates(const GameManager& game) {
    const InGame::LevelServices* level = game.Services();
    return level ? &level->Gates : nullptr;
}

// The player's level of a gate stat in the level in play, for cCurrentStatLevel; `i` otherwise
// (and between levels, where StepAt reports it).
int StatLevel(const GameManager& game, int i, int InGame::InGameGateManager::*stat) {
    // An ordinary index passes through unchanged; only the marker value is swapped for the level
    // held by the gates. The member pointer lets the five getters share this lookup.
    if (i != RemoteConfigManager::cCurrentStatLevel) return i;
    const InGame::InGameGateManager* gates = Gates(game);
    // Between levels the marker itself, the largest int, goes on to StepAt, lies past the end of
    // the list and yields a fallback step with an error line.
    return gates ? gates->*stat : i;
}
} // namespace

// The five step getters work alike: resolve the index, then look it up in the current list with
// the default list behind it. Stat, both lists and key name must match within each getter.
int RemoteConfigManager::GetPowerGateStepInterval(int i) const {
    const int level = StatLevel(Services(*this).Game, i, &InGame::InGameGateManager::Power);
    return StepAt(_powerGateStepInterval.StepInterval, PowerGateStepInterval.StepInterval, level,
                  "PowerGateStepInterval");
}
int RemoteConfigManager::GetWeldRateGateStepInterval(int i) const {
    const int level = StatLevel(Services(*this).Game, i, &InGame::InGameGateManager::Rate);
    return StepAt(_weldRateGateStepInterval.StepInterval, WeldRateGateStepInterval.StepInterval, level,
                  "WeldRateGateStepInterval");
}
int RemoteConfigManager::GetAccuracyGateStepInterval(int i) const {
    const int level = StatLevel(Services(*this).Game, i, &InGame::InGameGateManager::Accuracy);
    return StepAt(_accuracyGateStepInterval.StepInterval, AccuracyGateStepInterval.StepInterval, level,
                  "AccuracyGateStepInterval");
}
int RemoteConfigManager::GetSizeGateStepInterval(int i) const {
    const int level = StatLevel(Services(*this).Game, i, &InGame::InGameGateManager::Size);
    return StepAt(_sizeGateStepInterval.StepInterval, SizeGateStepInterval.StepInterval, level,
                  "SizeGateStepInterval");
}
int RemoteConfigManager::GetIncomeStepInterval(int i) const {
    const int level = StatLevel(Services(*this).Game, i, &InGame::InGameGateManager::Income);
    return StepAt(_incomeStepInterval.StepInterval, IncomeStepInterval.StepInterval, level, "IncomeStepInterval");
}

int RemoteConfigManager::GateStepListLength(InGame::GateStat stat) const {
    // The longer list counts because StepAt turns to the defaults where the current list ends.
    // With 2 current and 3 default steps the length is 3, and from index 3 on StepAt repeats the
    // last default.
    auto longest = [](const std::vector<int>& a, const std::vector<int>& b) {
        return static_cast<int>(std::max(a.size(), b.size()));
    };
    switch (stat) {
    case InGame::GateStat::Power:
        return longest(_powerGateStepInterval.StepInterval, PowerGateStepInterval.StepInterval);
    case InGame::GateStat::Rate:
        return longest(_weldRateGateStepInterval.StepInterval, WeldRateGateStepInterval.StepInterval);
    case InGame::GateStat::Income:
        return longest(_incomeStepInterval.StepInterval, IncomeStepInterval.StepInterval);
    case InGame::GateStat::Size:
        return longest(_sizeGateStepInterval.StepInterval, SizeGateStepInterval.StepInterval);
    case InGame::GateStat::Accuracy:
        // Accuracy leaves the switch for the return below, which also gives a value outside the
        // named stats a result.
        break;
    }
    return longest(_accuracyGateStepInterval.StepInterval, AccuracyGateStepInterval.StepInterval);
}

// The Test methods that print a named record use the default one, without the underscore, so their
// output does not show what the remote configuration delivered.
void RemoteConfigManager::TestLevelEnd() const { Engine::Log::Info("{}", GetStr(LevelEnding)); }
void RemoteConfigManager::TestLevelEndingHandle() const { Engine::Log::Info("{}", GetStr(LevelEnding)); }
void RemoteConfigManager::TestWeldBar() const { Engine::Log::Info("{}", GetStr(WeldBar)); }
void RemoteConfigManager::TestWeldGem() const { Engine::Log::Info("{}", GetStr(WeldGem)); }
void RemoteConfigManager::TestWeldRateEconomy() const {
    ::Zalt::Core::WeldRateEconomy record;
    // The record type is written with its full namespace because inside this class the short name
    // means the inherited member of the same name. The other list records below are built in the
    // same way.
    record.WeldRateEconomyList = WeldRateEconomy.WeldRateEconomyList;
    Engine::Log::Info("{}", GetStr(record));
}
void RemoteConfigManager::TestAccuracyEconomy() const {
    ::Zalt::Core::AccuracyEconomy record;
    record.AccuracyEconomyList = AccuracyEconomy.AccuracyEconomyList;
    Engine::Log::Info("{}", GetStr(record));
}
void RemoteConfigManager::TestPowerEconomy() const {
    ::Zalt::Core::PowerEconomy record;
    record.PowerEconomyList = PowerEconomy.PowerEconomyList;
    Engine::Log::Info("{}", GetStr(record));
}
void RemoteConfigManager::TestSizeEconomy() const {
    ::Zalt::Core::SizeEconomy record;
    record.SizeEconomyList = SizeEconomy.SizeEconomyList;
    Engine::Log::Info("{}", GetStr(record));
}
void RemoteConfigManager::TestIncomeEconomy() const {
    ::Zalt::Core::IncomeEconomy record;
    record.IncomeEconomyList = IncomeEconomy.IncomeEconomyList;
    Engine::Log::Info("{}", GetStr(record));
}
void RemoteConfigManager::TestFinalChestGemAmount() const {
    ::Zalt::Core::FinalChestGemAmount record;
    record.FinalChestGemAmounts = FinalChestGemAmount.FinalChestGemAmounts;
    Engine::Log::Info("{}", GetStr(record));
}
// Prints the unversioned LevelOrder record, not the entries of LevelOrder2.
void RemoteConfigManager::TestLevelOrderHandle() const { Engine::Log::Info("{}", GetStr(LevelOrder)); }
void RemoteConfigManager::TestRateUs() const { Engine::Log::Info("{}", GetStr(RateUs)); }
// Prints the on/off record; the per-level numbers come from TestFakeFinalData.
void RemoteConfigManager::TestFakeFinal() const { Engine::Log::Info("{}", GetStr(EnableFinalFake)); }
void RemoteConfigManager::TestFakeFinalData() const { Engine::Log::Info("{}", GetStr(FakeFinal)); }

// Builds its sample from the fixed table below and not from the default or current offers, so it
// prints the JSON shape of an offer list whatever those hold.
void RemoteConfigManager::TestOfferOptionHelper() const {
    ::Zalt::Core::OfferOptions sample;
    struct Row {
        int id, level;
        MiniOfferType first;
        float firstValue;
        MiniOfferType second;
        float secondValue;
    };
    // The first row reads as offer 0 at level index 2, with WeldRate 2 as the first offer and
    // Power 3 as the second.
    const Row rows[] = {{0, 2, MiniOfferType::WeldRate, 2, MiniOfferType::Power, 3},
                        {1, 4, MiniOfferType::Size, 1, MiniOfferType::WeldRate, 3},
                        {2, 6, MiniOfferType::WeldRate, 2, MiniOfferType::Accuracy, 4},
                        {3, 8, MiniOfferType::Income, 1, MiniOfferType::WeldRate, 1}};
    for (const Row& row : rows) {
        ::Zalt::Core::OfferHelper offer;
        // The id, level and two mini offers come from the row; the offer type Start and the main
        // type Golden are the same for each sample.
        offer.UniqueId = row.id;
        offer.OfferType = OfferType::Start;
        offer.MainOfferType = MainOfferType::Golden;
        offer.LevelIndex = row.level;
        offer.FirstOffer = {row.first, row.firstValue};
        offer.SecondOffer = {row.second, row.secondValue};
        sample.OfferHelper.push_back(offer);
    }
    Engine::Log::Info("{}", GetStr(sample));
}

} // namespace Zalt::Core
