#pragma once
// The option records of the remote configuration: one plain record per remote key. Field
// names are the member names of their JSON form; the initial values are those of a fresh record.
#include "liveops/offers/OfferTypes.h"
#include "progression/upgrade/UpgradeData.h"
#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

namespace Zalt::Core {

struct InterstitialOptions {
    int InterTimerCountDown = 0;     // seconds
    int InterTimerAfterRewarded = 0; // seconds
    int StartLevel = 1;              // level number
};
ENGINE_JSON_RECORD(InterstitialOptions, InterTimerCountDown, InterTimerAfterRewarded, StartLevel)

struct AndroidHapticOptions {
    bool AndroidHapticOption = false;
};
ENGINE_JSON_RECORD(AndroidHapticOptions, AndroidHapticOption)

// The step lists of the five stat gates, indexed by a gate level.
struct PowerGateStepInterval {
    // The five step records are separate types with the same single field, so the remote key, not
    // the text, decides which gate a list belongs to. Steps must be at least 1, and an index
    // outside the list falls back to the default record.
    std::vector<int> StepInterval;
};
ENGINE_JSON_RECORD(PowerGateStepInterval, StepInterval)
struct WeldRateGateStepInterval {
    std::vector<int> StepInterval;
};
ENGINE_JSON_RECORD(WeldRateGateStepInterval, StepInterval)
struct AccuracyGateStepInterval {
    std::vector<int> StepInterval;
};
ENGINE_JSON_RECORD(AccuracyGateStepInterval, StepInterval)
struct SizeGateStepInterval {
    std::vector<int> StepInterval;
};
ENGINE_JSON_RECORD(SizeGateStepInterval, StepInterval)
struct IncomeStepInterval {
    std::vector<int> StepInterval;
};
ENGINE_JSON_RECORD(IncomeStepInterval, StepInterval)

struct PowerEconomy {
    // Unlike the step records, the economy records each name their list after the stat, so a text
    // copied from one key to another lacks the member that the other record looks for.
    std::vector<UpgradeData> PowerEconomyList;
};
ENGINE_JSON_RECORD(PowerEconomy, PowerEconomyList)
struct WeldRateEconomy {
    std::vector<UpgradeData> WeldRateEconomyList;
};
ENGINE_JSON_RECORD(WeldRateEconomy, WeldRateEconomyList)
struct AccuracyEconomy {
    std::vector<UpgradeData> AccuracyEconomyList;
};
ENGINE_JSON_RECORD(AccuracyEconomy, AccuracyEconomyList)
struct SizeEconomy {
    std::vector<UpgradeData> SizeEconomyList;
};
ENGINE_JSON_RECORD(SizeEconomy, SizeEconomyList)
struct IncomeEconomy {
    std::vector<UpgradeData> IncomeEconomyList;
};
ENGINE_JSON_RECORD(IncomeEconomy, IncomeEconomyList)

struct OfferOptions {
    // The element type needs its full namespace because the member has the same name; otherwise
    // OfferHelper would change meaning within the struct, which C++ does not allow.
    std::vector<::Zalt::Core::OfferHelper> OfferHelper;
};
ENGINE_JSON_RECORD(OfferOptions, OfferHelper)

struct GunUpVertical {
    // 3.0 is only the value of a freshly made record; the fallback for bad remote data comes from
    // RemoteDefaults. RemoteConfigManager limits all four velocities to the range 0 to 100, so a
    // remote 120 gives way to the default.
    float GunUpVerticalVelocity = 3.0f;
};
ENGINE_JSON_RECORD(GunUpVertical, GunUpVerticalVelocity)
struct GunUpHorizontal {
    float GunUpHorizontalVelocity = 3.0f;
};
ENGINE_JSON_RECORD(GunUpHorizontal, GunUpHorizontalVelocity)
struct WeldVertical {
    float WeldVerticalVelocity = 3.0f;
};
ENGINE_JSON_RECORD(WeldVertical, WeldVerticalVelocity)
struct WeldHorizontal {
    float WeldHorizontalVelocity = 3.0f;
};
ENGINE_JSON_RECORD(WeldHorizontal, WeldHorizontalVelocity)

struct FinalChestGemAmount {
    // The position selects the amount, so inserting one in the middle shifts all later ones.
    std::vector<int> FinalChestGemAmounts; // gems per chest box value
};
ENGINE_JSON_RECORD(FinalChestGemAmount, FinalChestGemAmounts)

struct EnableFinalFake {
    bool Enable = false;
};
ENGINE_JSON_RECORD(EnableFinalFake, Enable)

struct FakeFinalData {
    int LevelNumber = 0;
    int Percent = 0;
    int Min = 0;
    int Max = 0;
};
ENGINE_JSON_RECORD(FakeFinalData, LevelNumber, Percent, Min, Max)
struct FakeFinal {
    std::vector<FakeFinalData> FakeFinalList;
};
ENGINE_JSON_RECORD(FakeFinal, FakeFinalList)

// Comma-separated level asset numbers.
struct LevelOrder {
    // Order matters: "3,1,2" lists level 3 first. A piece that is not a whole number, as in
    // "3,x,2", brings in the default record instead.
    std::string LvlOrder;
    std::string LvlOrderAfterFinish;
};
ENGINE_JSON_RECORD(LevelOrder, LvlOrder, LvlOrderAfterFinish)
struct LevelOrderData {
    std::string Version = "1.8"; // the game version this order is for
    std::string LvlOrder;
    std::string LvlOrderAfterFinish;
};
ENGINE_JSON_RECORD(LevelOrderData, Version, LvlOrder, LvlOrderAfterFinish)
struct LevelOrder2 {
    // Holds several orders side by side, each with its game version. Inside this struct the name
    // LevelOrder means this list, not the record type above.
    std::vector<LevelOrderData> LevelOrder;
};
ENGINE_JSON_RECORD(LevelOrder2, LevelOrder)

struct RateUs {
    std::string RateUsLevel; // comma-separated level numbers
};
ENGINE_JSON_RECORD(RateUs, RateUsLevel)

struct EnableSounds {
    bool Enable = false;
};
ENGINE_JSON_RECORD(EnableSounds, Enable)
struct WeldReaction {
    bool WeldReactionIndicator = false;
};
ENGINE_JSON_RECORD(WeldReaction, WeldReactionIndicator)
struct WeldBar {
    bool EnableWeldBar = false;
};
ENGINE_JSON_RECORD(WeldBar, EnableWeldBar)
struct WeldGem {
    bool WeldGemIndicator = false;
};
ENGINE_JSON_RECORD(WeldGem, WeldGemIndicator)
struct LevelEnding {
    // The upper limit is RemoteConfigManager::cLastLevelEnding; a new variant needs that constant
    // raised, or its number is refused.
    int LvlEnding = 0; // final variant 0 to 4
};
ENGINE_JSON_RECORD(LevelEnding, LvlEnding)

// The levels past the designed ones, made from a seed (levelgen/): on or off, the seed, and how
// steeply the difficulty curve rises (0: every one at the easy end, 1: the shipped curve, up to 10).
struct GeneratedLevels {
    bool Enable = true;
    int64_t Seed = 1;
    float Steepness = 1.0f;
};
ENGINE_JSON_RECORD(GeneratedLevels, Enable, Seed, Steepness)

// Every default record, in one asset (content/remote/RemoteDefaults.json).
struct RemoteDefaults {
    bool _isActive = true; // set in the main scene: false reads no key and uses these records
    ::Zalt::Core::InterstitialOptions InterstitialOptions;
    ::Zalt::Core::AndroidHapticOptions AndroidHapticOptions;
    ::Zalt::Core::PowerGateStepInterval PowerGateStepInterval;
    ::Zalt::Core::WeldRateGateStepInterval WeldRateGateStepInterval;
    ::Zalt::Core::AccuracyGateStepInterval AccuracyGateStepInterval;
    ::Zalt::Core::SizeGateStepInterval SizeGateStepInterval;
    ::Zalt::Core::IncomeStepInterval IncomeStepInterval;
    ::Zalt::Core::AccuracyEconomy AccuracyEconomy;
    ::Zalt::Core::PowerEconomy PowerEconomy;
    ::Zalt::Core::SizeEconomy SizeEconomy;
    ::Zalt::Core::IncomeEconomy IncomeEconomy;
    ::Zalt::Core::WeldRateEconomy WeldRateEconomy;
    ::Zalt::Core::OfferOptions OfferOptions;
    ::Zalt::Core::GunUpVertical GunUpVertical;
    ::Zalt::Core::GunUpHorizontal GunUpHorizontal;
    ::Zalt::Core::WeldVertical WeldVertical;
    ::Zalt::Core::WeldHorizontal WeldHorizontal;
    ::Zalt::Core::FinalChestGemAmount FinalChestGemAmount;
    ::Zalt::Core::EnableFinalFake EnableFinalFake;
    ::Zalt::Core::FakeFinal FakeFinal;
    ::Zalt::Core::LevelOrder LevelOrder;
    ::Zalt::Core::LevelOrder2 LevelOrder2;
    ::Zalt::Core::RateUs RateUs;
    ::Zalt::Core::EnableSounds EnableSounds;
    ::Zalt::Core::WeldReaction WeldReaction;
    ::Zalt::Core::WeldBar WeldBar;
    ::Zalt::Core::WeldGem WeldGem;
    ::Zalt::Core::LevelEnding LevelEnding;
    ::Zalt::Core::GeneratedLevels GeneratedLevels;
};
ENGINE_JSON_RECORD(RemoteDefaults, InterstitialOptions, AndroidHapticOptions, PowerGateStepInterval,
                   WeldRateGateStepInterval, AccuracyGateStepInterval, SizeGateStepInterval, IncomeStepInterval,
                   AccuracyEconomy, PowerEconomy, SizeEconomy, IncomeEconomy, WeldRateEconomy, OfferOptions,
                   GunUpVertical, GunUpHorizontal, WeldVertical, WeldHorizontal, FinalChestGemAmount,
                   EnableFinalFake, FakeFinal, LevelOrder, LevelOrder2, RateUs, EnableSounds, WeldReaction, WeldBar,
                   WeldGem, LevelEnding, GeneratedLevels)

} // namespace Zalt::Core
