#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

// The level's stat gates: turns carried notes into in-run stat levels.
class InGameGateManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameGateManager)

    Engine::Routine Initialize() override;

    // Replays the saved stat level into the gates at level start (filled in with the gates).
    void PowerUpgradeCheck(bool levelStart);
    void RateUpgradeCheck(bool levelStart);
    void IncomeUpgradeCheck(bool levelStart);
    void SizeUpgradeCheck(bool levelStart);
    void AccuracyUpgradeCheck(bool levelStart);

    // Notes thrown into each stat in this level (read by the level-end analytics).
    int GetInvestPower() const { return _investmentPower; }
    int GetInvestWeldRate() const { return _investmentWeldRate; }
    int GetInvestIncome() const { return _investmentIncome; }
    int GetInvestSize() const { return _investmentSize; }
    int GetInvestAccuracy() const { return _investmentAccuracy; }

    // In-run stat levels.
    int Power = 0;
    int Rate = 0;
    int Income = 0;
    int Size = 0;
    int Accuracy = 0;

private:
    int _investmentWeldRate = 0;
    int _investmentPower = 0;
    int _investmentIncome = 0;
    int _investmentSize = 0;
    int _investmentAccuracy = 0;
};

} // namespace Zalt::InGame
