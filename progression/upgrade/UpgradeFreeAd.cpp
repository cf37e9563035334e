/*
 * Turns a tap on a stat's ad button into a rewarded-video request and, when the result arrives,
 * into the reward. Each button method reports the tap, then Request passes this object to the ad
 * service and keeps the claim name for later. RewardedResult runs the operation named in the
 * editor data, reports the claim under the kept name and plays the purchase burst through a
 * temporary UpgradePurchase.
 */
#include "progression/upgrade/UpgradeFreeAd.h"

#include "core/services/MainServices.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "progression/upgrade/UpgradePurchase.h"
#include "ui/framework/ButtonClick.h"

namespace Zalt::Core {
namespace {

AnalyticManager& Analytics(const Engine::Component& button) { return Services(button).Analytics; }

} // namespace

void UpgradeFreeAd::Awake() {
    // Shows a wrongly wired button in the log at creation instead of after a watched video. It
    // only logs; the button is not disabled.
    if (!GetRewardedTarget || !ClickMethods::Has(*GetRewardedTarget, GetRewardedMethod))
        Engine::Log::Error("UpgradeFreeAd on '{}': GetRewarded has no target or no operation named '{}'",
                           GetGameObject().Name(), GetRewardedMethod);
}

void UpgradeFreeAd::Request(const char* rewardedName) {
    Services(*this).Ads.ShowRewarded(this);
    _rewardedName = rewardedName;
}

void UpgradeFreeAd::PowerAdButton() {
    Analytics(*this).AdPowerButton();
    Request("rw_ad_power_claimed");
}

void UpgradeFreeAd::WeldRateAdButton() {
    Analytics(*this).AdWeldRateButton();
    Request("rw_ad_weldrate_claimed");
}

void UpgradeFreeAd::IncomeAdButton() {
    Analytics(*this).AdIncomeButton();
    Request("rw_ad_income_claimed");
}

void UpgradeFreeAd::SizeAdButton() {
    Analytics(*this).AdSizeButton();
    Request("rw_ad_size_claimed");
}

void UpgradeFreeAd::AccuracyAdButton() {
    Analytics(*this).AdAccuracyButton();
    Request("rw_ad_accuracy_claimed");
}

void UpgradeFreeAd::RewardedResult(VQRewardedAdResult /*result*/) {
    if (!GetRewardedTarget || !ClickMethods::Invoke(*GetRewardedTarget, GetRewardedMethod))
        Engine::Log::Error("UpgradeFreeAd on '{}': GetRewarded names no operation ('{}')", GetGameObject().Name(),
                           GetRewardedMethod);
    Analytics(*this).UpgradeClaimed(_rewardedName);
    // Without an editor card the burst goes to the parent's object, and a button with no parent
    // passes null.
    Engine::GameObject* card = _effectCard;
    if (!card && GetTransform().Parent()) card = &GetTransform().Parent()->GetGameObject();
    UpgradePurchase effect;
    effect.Bind(Services(*this));
    effect.ShowEffect(card);
}

} // namespace Zalt::Core
