/*
 * Asks for a rewarded video when a stat's ad button is pressed and runs the upgrade operation when
 * the result arrives. Each button method reports the press, then calls Request, which hands this
 * object to the ad service as the receiver and keeps the claim name. RewardedResult is the other
 * half: it invokes the operation set in the editor, reports the kept name and plays the purchase
 * effect.
 */
#include "progression/upgrade/UpgradeFreeAd.h"

#include "core/services/ServiceManager.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "progression/upgrade/UpgradePurchase.h"
#include "ui/framework/ButtonClick.h"

namespace Zalt::Core {
namespace {

AnalyticManager* Analytics() { return ServiceManager::Instance->GetCoreManager<AnalyticManager>(); }

} // namespace

void UpgradeFreeAd::Awake() {
    // Reports a bad editor link at load instead of at the first reward. It only logs; the
    // component stays in use.
    if (!GetRewardedTarget || !ClickMethods::Has(*GetRewardedTarget, GetRewardedMethod))
        Engine::Log::Error("UpgradeFreeAd on '{}': GetRewarded has no target or no operation named '{}'",
                           GetGameObject().Name(), GetRewardedMethod);
}

void UpgradeFreeAd::Request(const char* rewardedName) {
    if (auto* ads = ServiceManager::Instance->GetCoreManager<ADManager>()) ads->ShowRewarded(this);
    _rewardedName = rewardedName;
}

void UpgradeFreeAd::PowerAdButton() {
    if (auto* analytics = Analytics()) analytics->AdPowerButton();
    Request("rw_ad_power_claimed");
}

void UpgradeFreeAd::WeldRateAdButton() {
    if (auto* analytics = Analytics()) analytics->AdWeldRateButton();
    Request("rw_ad_weldrate_claimed");
}

void UpgradeFreeAd::IncomeAdButton() {
    if (auto* analytics = Analytics()) analytics->AdIncomeButton();
    Request("rw_ad_income_claimed");
}

void UpgradeFreeAd::SizeAdButton() {
    if (auto* analytics = Analytics()) analytics->AdSizeButton();
    Request("rw_ad_size_claimed");
}

void UpgradeFreeAd::AccuracyAdButton() {
    if (auto* analytics = Analytics()) analytics->AdAccuracyButton();
    Request("rw_ad_accuracy_claimed");
}

void UpgradeFreeAd::RewardedResult(VQRewardedAdResult /*result*/) {
    // The null test must come first, because Invoke is given the dereferenced target.
    if (!GetRewardedTarget || !ClickMethods::Invoke(*GetRewardedTarget, GetRewardedMethod))
        Engine::Log::Error("UpgradeFreeAd on '{}': GetRewarded names no operation ('{}')", GetGameObject().Name(),
                           GetRewardedMethod);
    if (auto* analytics = Analytics()) analytics->UpgradeClaimed(_rewardedName);
    Engine::GameObject* card = _effectCard;
    // Without an assigned card the parent's object is used; a button with no parent leaves card
    // null.
    if (!card && GetTransform().Parent()) card = &GetTransform().Parent()->GetGameObject();
    UpgradePurchase effect;
    effect.ShowEffect(card);
}

} // namespace Zalt::Core
