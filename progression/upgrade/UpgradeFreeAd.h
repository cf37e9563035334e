#pragma once
#include "engine/scene/Component.h"
#include "liveops/ads/IAd.h"

#include <string>

namespace Engine {
class GameObject;
}

namespace Zalt::Core {

// A free-upgrade button: asks for a rewarded video and, once it has been watched to the end,
// runs its GetRewarded operation (the panel's free level of the stat), reports the claim and
// plays the burst on the button's card. A video that does not finish grants nothing.
class UpgradeFreeAd : public Engine::Component, public IAd {
public:
    // The buttons of the five stats: the ad-button report, the rewarded request, then the name
    // of the claim report ("rw_ad_power_claimed", ...).
    void PowerAdButton();
    void WeldRateAdButton();
    void IncomeAdButton();
    void SizeAdButton();
    void AccuracyAdButton();

    void RewardedResult(VQRewardedAdResult result) override;

    const std::string& RewardedName() const { return _rewardedName; }

    // Editor data. GetRewarded: the operation to run when the video has finished, named like a
    // button's (a target component and an operation registered with ClickMethods).
    Engine::Component* GetRewardedTarget = nullptr;
    std::string GetRewardedMethod;
    // The card the burst plays on (null: this button's parent).
    Engine::GameObject* _effectCard = nullptr;

protected:
    void Awake() override; // checks GetRewarded

private:
    void Request(const char* rewardedName);

    std::string _rewardedName; // the claim report's name of the last request
};

} // namespace Zalt::Core
