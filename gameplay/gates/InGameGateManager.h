#pragma once
#include "core/level/InGameService.h"

#include <array>
#include <vector>

namespace Zalt::Core {
class RemoteConfigManager;
class UpgradeManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

class GateTrigger;
class InGameCharacterManager;
class SpriteScaler;

// The five stats a gate raises, in the order of its sub-gates.
enum class GateStat { Power = 0, Rate = 1, Income = 2, Size = 3, Accuracy = 4 };
inline constexpr int cGateStatCount = 5;

// The level's stat gates: turns carried notes into in-run stat levels. Every stat needs
// StepInterval[L] notes (remote lists) to go from level L to L + 1; at the last level of its
// economy list the counter keeps cycling and the level stays. The run starts at the saved
// (bought) levels, replayed through the first gate's indicators at level start.
class InGameGateManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameGateManager)

    Engine::Routine Initialize() override;

    // check true: replays the saved level (called at level start in the order Power, Rate, Income,
    // Size, Accuracy). check false: adds one level now (right after a purchase or a grant).
    void PowerUpgradeCheck(bool check);
    void RateUpgradeCheck(bool check);
    void IncomeUpgradeCheck(bool check);
    void SizeUpgradeCheck(bool check);
    void AccuracyUpgradeCheck(bool check);
    void UpgradeCheck(GateStat stat, bool check);
    // Adds `count` levels the way `count` upgrade checks with check false would, in work bounded
    // by the levels the economy list can show (a grant of any size).
    void AddLevels(GateStat stat, long long count);
    // Counts `notes` notes into the stat as one by one, in work bounded by the economy list.
    void AddNotes(GateStat stat, long long notes);

    // Counts one note into the stat. c (Power only): a note thrown at a gate, so a completed level
    // shows the next weld machine; replays pass false.
    void IncreasePowerCounter(bool c);
    void IncreaseRateCounter();
    void IncreaseIncomeCounter();
    void IncreaseSizeCounter();
    void IncreaseAccuracyCounter();
    void IncreaseCounter(GateStat stat, bool c = false);
    // The counting rule: count += 1; at count == step, count = 0 and data rises (to length − 1 at most).
    void ChangeData(int& data, int& count, int step, int length, bool c, bool power);

    // Redraws the stat on every gate of `gates`, in list order.
    void PowerGatesWork();
    void RateGatesWork();
    void IncomeGatesWork();
    void SizeGatesWork();
    void AccuracyGatesWork();
    void GatesWork(GateStat stat);

    void SetInvestPower() { ++_investmentPower; }
    void SetInvestWeldRate() { ++_investmentWeldRate; }
    void SetInvestIncome() { ++_investmentIncome; }
    void SetInvestSize() { ++_investmentSize; }
    void SetInvestAccuracy() { ++_investmentAccuracy; }
    void SetInvest(GateStat stat);

    // Notes thrown into each stat in this level (read by the level-end analytics).
    int GetInvestPower() const { return _investmentPower; }
    int GetInvestWeldRate() const { return _investmentWeldRate; }
    int GetInvestIncome() const { return _investmentIncome; }
    int GetInvestSize() const { return _investmentSize; }
    int GetInvestAccuracy() const { return _investmentAccuracy; }
    int GetInvestPowerLevel() const { return Power; }
    int GetInvestWeldLevel() const { return Rate; }
    int GetInvestIncomeLevel() const { return Income; }
    int GetInvestSizeLevel() const { return Size; }
    int GetInvestAccuracyLevel() const { return Accuracy; }

    int& LevelOf(GateStat stat);
    int& CounterOf(GateStat stat);
    // StepInterval[stat, level] from the remote configuration (1 without it).
    int StepOf(GateStat stat, int level) const;
    int LengthOf(GateStat stat) const; // the stat's economy list length (1 without it)

    std::vector<GateTrigger*> gates; // editor data: the gates of this level; the replay uses the first

    // In-run stat levels, 0-based indices into the economy lists.
    int Rate = 0;
    int Power = 0;
    int Income = 0;
    int Size = 0;
    int Accuracy = 0;
    // Notes counted toward the next level.
    int RateCounter = 0;
    int PowerCounter = 0;
    int IncomeCounter = 0;
    int SizeCounter = 0;
    int AccuracyCounter = 0;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    int SavedLevel(GateStat stat) const;
    void ReplaySavedLevel(GateStat stat, int saved);
    long long SurplusNotesModulo(GateStat stat, int from, int to, long long modulus) const;
    void DrawAfterJump(GateStat stat, int fromLevel, bool pageDrawn);

    Core::UpgradeManager* _upgradeManager = nullptr;
    int _investmentWeldRate = 0;
    int _investmentPower = 0;
    int _investmentIncome = 0;
    int _investmentSize = 0;
    int _investmentAccuracy = 0;
    Core::RemoteConfigManager* _remoteConfigManager = nullptr;
    InGameCharacterManager* _inGameCharacterManager = nullptr;
};

} // namespace Zalt::InGame
