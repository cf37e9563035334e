/*
 * Keeps the run's level and note counter for each stat and decides when notes become levels.
 * Thrown notes come one at a time through IncreaseCounter and ChangeData; purchases and grants go
 * through AddLevels and AddNotes, and the saved level through ReplaySavedLevel, which both jump
 * ahead and then redraw with DrawAfterJump. Steps come from the remote configuration and list
 * lengths from the upgrades. State is changed first and drawn afterwards, since the indicators
 * read levels and counters back from here.
 */
#include "gameplay/gates/InGameGateManager.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/SpriteScaler.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Zalt::InGame {

void InGameGateManager::OnAwake() {
    // The callback captures this and reads the fields when it runs, so a dump shows the values of
    // that moment.
    GetWorld().Dump().AddSection(
        "gates",
        [this] {
            return nlohmann::json{
                {"levels",
                 {{"Power", Power}, {"Rate", Rate}, {"Income", Income}, {"Size", Size}, {"Accuracy", Accuracy}}},
                {"counters",
                 {{"Power", PowerCounter},
                  {"Rate", RateCounter},
                  {"Income", IncomeCounter},
                  {"Size", SizeCounter},
                  {"Accuracy", AccuracyCounter}}},
                {"investments",
                 {{"Power", _investmentPower},
                  {"Rate", _investmentWeldRate},
                  {"Income", _investmentIncome},
                  {"Size", _investmentSize},
                  {"Accuracy", _investmentAccuracy}}},
                {"gateCount", gates.size()}};
        },
        this);
}

// The section's callback holds this, so it must be removed before the component goes away.
void InGameGateManager::OnDestroy() { GetWorld().Dump().RemoveSection("gates", this); }

Engine::Routine InGameGateManager::Initialize() {
    co_await _waitForEndFrame;
    const Core::MainServices& services = Core::Services(*this);
    _upgradeManager = &services.Upgrades;
    _remoteConfigManager = &services.RemoteConfig;
    _inGameCharacterManager = &LevelInPlay().Character;
}

// Returns a reference to the field itself, so callers change the level through it. Accuracy is
// returned after the switch, which gives every path a result.
int& InGameGateManager::LevelOf(GateStat stat) {
    switch (stat) {
    case GateStat::Power:
        return Power;
    case GateStat::Rate:
        return Rate;
    case GateStat::Income:
        return Income;
    case GateStat::Size:
        return Size;
    case GateStat::Accuracy:
        break;
    }
    return Accuracy;
}

int& InGameGateManager::CounterOf(GateStat stat) {
    switch (stat) {
    case GateStat::Power:
        return PowerCounter;
    case GateStat::Rate:
        return RateCounter;
    case GateStat::Income:
        return IncomeCounter;
    case GateStat::Size:
        return SizeCounter;
    case GateStat::Accuracy:
        break;
    }
    return AccuracyCounter;
}

// Notes needed to leave the given level. The service is looked up on each call, so this doesn't
// depend on Initialize having got past its wait.
int InGameGateManager::StepOf(GateStat stat, int level) const {
    const Core::RemoteConfigManager* remote = &Core::Services(*this).RemoteConfig;
    switch (stat) {
    case GateStat::Power:
        return remote->GetPowerGateStepInterval(level);
    case GateStat::Rate:
        return remote->GetWeldRateGateStepInterval(level);
    case GateStat::Income:
        return remote->GetIncomeStepInterval(level);
    case GateStat::Size:
        return remote->GetSizeGateStepInterval(level);
    case GateStat::Accuracy:
        break;
    }
    return remote->GetAccuracyGateStepInterval(level);
}

// A length, not an index: the highest level a stat can reach is this minus one.
int InGameGateManager::LengthOf(GateStat stat) const {
    const Core::UpgradeManager* upgrades = &Core::Services(*this).Upgrades;
    switch (stat) {
    case GateStat::Power:
        return upgrades->PowerLength();
    case GateStat::Rate:
        return upgrades->WeldRateLength();
    case GateStat::Income:
        return upgrades->IncomeLength();
    case GateStat::Size:
        return upgrades->SizeLength();
    case GateStat::Accuracy:
        break;
    }
    return upgrades->AcurracyLength();
}

// The bought level kept by the upgrades, as opposed to LevelOf, which is the level in this run.
int InGameGateManager::SavedLevel(GateStat stat) const {
    const Core::UpgradeManager* upgrades = &Core::Services(*this).Upgrades;
    switch (stat) {
    case GateStat::Power:
        return upgrades->GetPower();
    case GateStat::Rate:
        return upgrades->GetWeldRate();
    case GateStat::Income:
        return upgrades->GetIncome();
    case GateStat::Size:
        return upgrades->GetSize();
    case GateStat::Accuracy:
        break;
    }
    return upgrades->GetAccuracy();
}

// Works on references, so the caller's level and counter change in place. With step 3 and length
// 5, a count of 2 at level 3 becomes level 4 with count 0; three more notes at level 4 bring the
// count back to 0 and the level stays 4.
void InGameGateManager::ChangeData(int& data, int& count, int step, int length, bool c, bool power) {
    ++count;
    if (count != step) return;
    count = 0;
    data = data + 1 < length ? data + 1 : length - 1;
    // Both flags are needed: a power note counted with c false raises the level without touching
    // the weld machines.
    if (power && c) {
        InGameCharacterManager& characters = LevelInPlay().Character;
        characters.OpenWeldMachine(true, characters._tempPower + 1, -1);
    }
}

void InGameGateManager::IncreaseCounter(GateStat stat, bool c) {
    int& level = LevelOf(stat);
    // The step is read for the level before the note counts and passed by value, so raising the
    // level inside ChangeData can't change the step being compared.
    ChangeData(level, CounterOf(stat), StepOf(stat, level), LengthOf(stat), c, stat == GateStat::Power);
}

void InGameGateManager::IncreasePowerCounter(bool c) { IncreaseCounter(GateStat::Power, c); }
void InGameGateManager::IncreaseRateCounter() { IncreaseCounter(GateStat::Rate); }
void InGameGateManager::IncreaseIncomeCounter() { IncreaseCounter(GateStat::Income); }
void InGameGateManager::IncreaseSizeCounter() { IncreaseCounter(GateStat::Size); }
void InGameGateManager::IncreaseAccuracyCounter() { IncreaseCounter(GateStat::Accuracy); }

// Levels are shared by all gates, so the stat is redrawn on each of them, not just the one that
// took the note. Empty entries are skipped.
void InGameGateManager::GatesWork(GateStat stat) {
    for (GateTrigger* gate : gates)
        if (gate)
            if (SpriteScaler* indicator = gate->GetSpriteScaler(stat)) indicator->SetSprite(stat);
}

void InGameGateManager::PowerGatesWork() { GatesWork(GateStat::Power); }
void InGameGateManager::RateGatesWork() { GatesWork(GateStat::Rate); }
void InGameGateManager::IncomeGatesWork() { GatesWork(GateStat::Income); }
void InGameGateManager::SizeGatesWork() { GatesWork(GateStat::Size); }
void InGameGateManager::AccuracyGatesWork() { GatesWork(GateStat::Accuracy); }

// Counts thrown notes for the analytics. AddNotes and ReplaySavedLevel leave these totals alone,
// so bought or granted levels don't appear as investments.
void InGameGateManager::SetInvest(GateStat stat) {
    switch (stat) {
    case GateStat::Power:
        SetInvestPower();
        return;
    case GateStat::Rate:
        SetInvestWeldRate();
        return;
    case GateStat::Income:
        SetInvestIncome();
        return;
    case GateStat::Size:
        SetInvestSize();
        return;
    case GateStat::Accuracy:
        SetInvestAccuracy();
        return;
    }
}

// Jumps from level to level instead of counting single notes. With steps 10 then 15, a counter of
// 7 and 5 notes, 3 notes complete the level and the other 2 become the new counter. It neither
// draws nor opens weld machines.
void InGameGateManager::AddNotes(GateStat stat, long long notes) {
    int& level = LevelOf(stat);
    int& counter = CounterOf(stat);
    const int last = std::max(0, LengthOf(stat) - 1);
    while (notes > 0) {
        // At least 1, because the step is used as a divisor below.
        const long long step = std::max(1, StepOf(stat, level));
        if (level >= last) { // the counter cycles and the level stays
            // Notes are reduced before the addition, which keeps the sum small for huge grants:
            // step 10, counter 7 and 25 notes give (7 + 5) % 10 = 2.
            counter = static_cast<int>((counter + notes % step) % step);
            return;
        }
        // At least 1, so each pass uses up notes and the loop ends even if the counter already
        // stands at or above the step.
        const long long need = std::max(1LL, step - counter);
        if (notes < need) {
            counter += static_cast<int>(notes);
            return;
        }
        notes -= need;
        counter = 0;
        ++level;
    }
}

// One level is worth the current level's full step, so partial progress carries over: counter 3 of
// 10 plus 10 notes gives the next level with counter 3, if its step is above 3. The loop stops at
// the last level, which bounds a grant of any size.
void InGameGateManager::AddLevels(GateStat stat, long long count) {
    const int from = LevelOf(stat);
    const int last = std::max(0, LengthOf(stat) - 1);
    // At the last level a further level's notes bring the counter back where it was.
    for (long long i = 0; i < count && (i == 0 || LevelOf(stat) < last); ++i)
        AddNotes(stat, StepOf(stat, LevelOf(stat)));
    DrawAfterJump(stat, from, true);
}

// Σ StepInterval[stat, k] for k in [from, to), modulo `modulus`. Past the longest step list every
// step reads the same, so the work is bounded by the lists, not by `to`.
long long InGameGateManager::SurplusNotesModulo(GateStat stat, int from, int to, long long modulus) const {
    const Core::RemoteConfigManager& remote = Core::Services(*this).RemoteConfig;
    // First index whose step is taken as constant; never below from, so the tail can't include
    // levels before the range.
    const int known = std::max(from, remote.GateStepListLength(stat));
    long long sum = 0;
    for (int k = from; k < std::min(to, known); ++k)
        sum = (sum + StepOf(stat, k) % modulus) % modulus;
    if (to > known) {
        const long long tail = StepOf(stat, known) % modulus;
        // The equal steps are summed by multiplication, with both factors reduced first. For
        // modulus 7, a running sum of 1 and four tail steps of 15, this gives (1 + 4 * 1) % 7 = 5.
        sum = (sum + (static_cast<long long>(to - known) % modulus) * tail) % modulus;
    }
    // The remainder of a negative number is negative in C++, so adding the modulus keeps the
    // result in 0 to modulus - 1.
    return (sum + modulus) % modulus;
}

// The saved level S is the notes of StepInterval[0 .. S - 1]: they raise the run to S (at most the
// economy list's last level), and what is left over at the last level only cycles its counter.
void InGameGateManager::ReplaySavedLevel(GateStat stat, int saved) {
    // Sets level and counter outright instead of adding to them, so repeating the replay gives the
    // same state.
    const int last = std::max(0, LengthOf(stat) - 1);
    int& level = LevelOf(stat);
    int& counter = CounterOf(stat);
    const int from = level;
    if (saved <= last) {
        level = saved;
        counter = 0;
    } else {
        const long long step = std::max(1, StepOf(stat, last));
        level = last;
        // Levels bought beyond the list survive only as counter progress. With last 9, saved 12
        // and steps 10, 12 and 14 for levels 9 to 11, the 36 notes leave a counter of 6.
        counter = static_cast<int>(SurplusNotesModulo(stat, last, saved, step));
    }
    DrawAfterJump(stat, from, false);
}

// SetSprite clears and relabels only when it meets the first level of a page. A jump can land in
// the middle of a new page, so that case needs RedrawPage; within the same page the ordinary
// redraw is enough.
void InGameGateManager::DrawAfterJump(GateStat stat, int fromLevel, bool pageDrawn) {
    const int level = LevelOf(stat);
    if (pageDrawn && level / SpriteScaler::cPage == fromLevel / SpriteScaler::cPage) return GatesWork(stat);
    // A new page (or the first draw): cleared and labelled, as if each level had been drawn.
    for (GateTrigger* gate : gates)
        if (gate)
            if (SpriteScaler* indicator = gate->GetSpriteScaler(stat)) indicator->RedrawPage(stat);
}

// With check true and nothing bought, the stat is only drawn and its level and counter stay as
// they are.
void InGameGateManager::UpgradeCheck(GateStat stat, bool check) {
    if (!check) return AddLevels(stat, 1);
    const int saved = SavedLevel(stat);
    if (saved <= 0) {
        GatesWork(stat);
        return;
    }
    ReplaySavedLevel(stat, saved);
}

void InGameGateManager::PowerUpgradeCheck(bool check) { UpgradeCheck(GateStat::Power, check); }
void InGameGateManager::RateUpgradeCheck(bool check) { UpgradeCheck(GateStat::Rate, check); }
void InGameGateManager::IncomeUpgradeCheck(bool check) { UpgradeCheck(GateStat::Income, check); }
void InGameGateManager::SizeUpgradeCheck(bool check) { UpgradeCheck(GateStat::Size, check); }
void InGameGateManager::AccuracyUpgradeCheck(bool check) { UpgradeCheck(GateStat::Accuracy, check); }

} // namespace Zalt::InGame
