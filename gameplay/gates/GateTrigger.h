#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "gameplay/gates/InGameGateManager.h"

namespace Engine {
class Transform;
}

namespace Zalt::Core {
class HapticManager;
class InGameMoneyPool;
class MoneyManager;
class SoundManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

class InGameCollectMoneyManager;
class InGameUIManager;
class SpriteScaler;

// One stat gate across the road: five sub-gates side by side, each standing where its indicator
// stands. A carried note that enters the gate is spent into the nearest sub-gate (ties go to the
// earlier one in the order Power, Rate, Income, Size, Accuracy). When the last carried note is
// spent the gate rises 0.5 m and sinks 8 m out of the road.
class GateTrigger : public Engine::Component {
public:
    static constexpr float cFarAway = 10000.0f; // metres: a note farther from every sub-gate counts nowhere
    static constexpr float cRise = 0.5f, cRiseTime = 0.2f;
    static constexpr float cSink = 8.0f, cSinkTime = 0.4f;
    static constexpr Engine::Vec4 cDepositBurstColor{1.0f, 0.8f, 0.25f, 1.0f}; // a note goes in
    static constexpr Engine::Vec4 cLevelUpBurstColor{0.4f, 0.9f, 1.0f, 1.0f};  // and the stat gains a level

    void PowerGate();
    void RateGate();
    void IncomeGate();
    void SizeGate();
    void AccuracyGate();
    void StatGate(GateStat stat); // one note into that sub-gate: investment, count, redraw

    SpriteScaler* GetPowerSpriteScaler() const { return _powerSpriteScaler; }
    SpriteScaler* GetRateSpriteScaler() const { return _rateSpriteScaler; }
    SpriteScaler* GetIncomeSpriteScaler() const { return _incomeSpriteScaler; }
    SpriteScaler* GetSizeSpriteScaler() const { return _sizeSpriteScaler; }
    SpriteScaler* GetSpriteScaler(GateStat stat) const;
    static float GetDistance(const Engine::Vec3& first, const Engine::Vec3& second);

    // The sub-gate a note at this world position goes to; false when none is nearer than 10000 m.
    bool NearestStat(const Engine::Vec3& position, GateStat& stat);

    // Editor data: the five indicators; each one's world position is its sub-gate's position.
    SpriteScaler* _powerSpriteScaler = nullptr;
    SpriteScaler* _rateSpriteScaler = nullptr;
    SpriteScaler* _incomeSpriteScaler = nullptr;
    SpriteScaler* _sizeSpriteScaler = nullptr;
    SpriteScaler* _accuracySpriteScaler = nullptr;

protected:
    void Awake() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void TakeReferences();

    Core::MoneyManager* _moneyManager = nullptr;
    Core::InGameMoneyPool* _moneyPool = nullptr;
    Core::HapticManager* _hapticManager = nullptr;
    Core::SoundManager* _soundManager = nullptr;
    InGameGateManager* _inGameGateManager = nullptr;
    InGameCollectMoneyManager* _inGameCollectMoney = nullptr;
    InGameUIManager* _inGameUIManager = nullptr;
    float _max = 100.0f;
};

} // namespace Zalt::InGame
