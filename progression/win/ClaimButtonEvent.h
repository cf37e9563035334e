#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Zalt::Core {

// The two amounts the multiplier gauge offers: the run's gems times the multiplier under the
// needle (claimed after a rewarded ad) and the plain gems (collected after an interstitial).
class ClaimButtonEvent : public Engine::Component {
public:
    // The needle entered a zone of multiplier f: both amounts and their texts follow.
    void SetMoneyMultiplier(float f);
    float GetMoneyMultiplier() const { return _moneyMultiplierValue; }

    float _moneyMultiplierValue = 0.0f;
    Engine::Text* OfferedMoney = nullptr; // editor data
    Engine::Text* EarnedMoney = nullptr;  // editor data
    int EarnMoney = 0;                    // the gems of the run, truncated
    int OfferMoney = 0;                   // EarnMoney's gems times the multiplier, truncated

    // The gems the character earned in this run (0 without a level).
    float RunGems() const;
};

} // namespace Zalt::Core
