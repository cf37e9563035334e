#include "progression/win/ClaimManager.h"
#include "core/services/MainServices.h"
#include "engine/core/NumberCast.h"

#include "core/save/DataManager.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/ads/ADManager.h"
#include "liveops/offers/OfferManager.h"
#include "progression/win/ClaimButtonEvent.h"
#include "ui/framework/UIItem.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace Zalt::Core {

Engine::Routine ClaimManager::Initialize() {
    co_await _waitForEndOfFrame;
    const MainServices& services = Services(*this);
    _dataManager = &services.Data;
    _offerManager = &services.Offers;
    _adManager = &services.Ads;
}

// Repeats every four levels: level 5 starts at 0, 6 at 0.25, 7 at 0.5 and 8 at 0.75. Level 0 and
// negative multiples of four also stop at the first test, so the last line serves only the other
// negative numbers, such as -1, which gives -0.5.
float ClaimManager::StartValue(int level) {
    const float r = std::fmod(static_cast<float>(level), 4.0f);
    if (r == 0.0f) return 0.75f;
    if (r == 3.0f) return 0.5f;
    if (r == 2.0f) return 0.25f;
    if (r == 1.0f) return 0.0f;
    return static_cast<float>(level - 1) * cFillStep; // level numbers below 1
}

void ClaimManager::OpenLoadingClaimOffer() {
    // A new showing starts clean: the button and the gauge of the last level end (left open
    // by a claim) come back only after this fill.
    StopRoutine(_loseItTextCor);
    _watchingClaimAd = false;
    if (_loseItButton) _loseItButton->CloseItem();
    if (_multiplierPanel) _multiplierPanel->GetGameObject().SetActive(false);
    LoadImage();
}

void ClaimManager::LoadImage() {
    const int level = _dataManager->GetLevel();
    Engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.Kill(&_fillValue);
    _fillValue = StartValue(level);
    _fillTarget = _fillValue + cFillStep;
    OnFillStep();
    _fillTween = tweens.Value(_fillValue, _fillTarget, cFillDuration)
                     .SetTarget(&_fillValue, &GetGameObject())
                     .OnUpdate([this] { OnFillStep(); })
                     .OnComplete([this] { OnFillEnd(); });
}

bool ClaimManager::IsFilling() const { return _fillTween.IsActive(); }

void ClaimManager::OnFillStep() {
    LoadClaimImage(_fillValue);
    SetRateText(_fillValue);
}

void ClaimManager::OnFillEnd() {
    if (_fillValue == 1.0f) OpenPopUpClaimOffer();
    SetClaimOffer(_fillValue);
    // A run without a whole gem has nothing to multiply: no video for "CLAIM 0", the plain
    // way on at once.
    const ClaimButtonEvent* gauge =
        _multiplierPanel ? _multiplierPanel->GetGameObject().GetComponent<ClaimButtonEvent>() : nullptr;
    if (gauge && static_cast<int>(gauge->RunGems()) <= 0) {
        StopRoutine(_loseItTextCor);
        if (_loseItButton) _loseItButton->OpenItem();
        return;
    }
    OpenMultiplierAnimation();
    StopRoutine(_loseItTextCor);
    _loseItTextCor = StartRoutine(OpenLoseItText());
}

void ClaimManager::OpenPopUpClaimOffer() {
    _offerManager->CallClaim();
}

void ClaimManager::OpenMultiplierAnimation() {
    if (_multiplierPanel) _multiplierPanel->GetGameObject().SetActive(true);
    if (!_claimAnimator) return;
    // The swing starts over at its first zone, whose event sets this level's amounts at once
    // (the gauge's amounts would otherwise be the last level's until the next zone).
    _claimAnimator->Play(_claimAnimator->CurrentStateHash(0), 0, 0.0f);
    // Undoes the freeze that AcceptOffer left on the animator; without it the needle would stand
    // still on the next showing.
    _claimAnimator->speed = 1.0f;
}

Engine::Routine ClaimManager::OpenLoseItText() {
    co_await Engine::WaitForSeconds{_loseItButtonTimer};
    if (_loseItButton) _loseItButton->OpenItem();
}

// With the animator stopped, the needle enters no further zone, so the amounts stay as the last
// zone event set them while the ad runs. The cancelled timer means that ClaimFoundNoAd or Update
// has to open the collect button if the claim does not pay.
void ClaimManager::AcceptOffer() {
    if (_claimAnimator) _claimAnimator->speed = 0.0f;
    StopRoutine(_loseItTextCor);
}

void ClaimManager::RejectOffer() {
    _watchingClaimAd = false;
    if (_loseItButton) _loseItButton->CloseItem();
    if (_multiplierPanel) _multiplierPanel->GetGameObject().SetActive(false);
}

void ClaimManager::ClaimFoundNoAd() {
    if (_loseItButton) _loseItButton->OpenItem();
}

void ClaimManager::WatchClaimAd() { _watchingClaimAd = true; }

void ClaimManager::Update() {
    if (!_watchingClaimAd || _adManager->IsRewardedRequesterWaiting()) return;
    // The ad is over. A finished one has already moved the game to the next level; a skipped
    // or failed one pays nothing, and the plain amount stays the way on.
    _watchingClaimAd = false;
    if (_loseItButton) _loseItButton->OpenItem();
}

void ClaimManager::LoadClaimImage(float value) {
    if (_fillImage) _fillImage->fillAmount = value;
}

void ClaimManager::SetRateText(float value) {
    if (!_fillRateText) return;
    // "%75": short enough to stay in the string's own buffer, so the fill allocates nothing.
    char buffer[16];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "%{}", Engine::TruncToInt(value * 100.0f));
    _fillRateText->text.assign(buffer, end.out);
}

void ClaimManager::SetClaimOffer(float value) {
    _dataManager->SetValue<float>(ClaimOfferKey, value);
}

float ClaimManager::GetClaimOffer() const { return _dataManager->GetValue<float>(ClaimOfferKey); }

bool ClaimManager::IsLoseItShown() const { return _loseItButton && _loseItButton->IsItemOpen(); }

bool ClaimManager::IsMultiplierShown() const {
    return _multiplierPanel && _multiplierPanel->GetGameObject().ActiveSelf();
}

void ClaimManager::InitializeData() {
    const std::string text = _dataManager->GetValue<std::string>(ClaimOfferDataKey);
    _claimOfferDataObject = ClaimOfferDataList{};
    if (!text.empty()) {
        std::string error;
        if (Engine::FromJson(text, _claimOfferDataObject, error)) return;
        Engine::Log::Error("ClaimManager: the saved \"{}\" cannot be read ({}); the default rewards are used",
                           ClaimOfferDataKey, error);
        _claimOfferDataObject = ClaimOfferDataList{};
    }
    for (WeldBallType type : {WeldBallType::Cobalt, WeldBallType::Bronz, WeldBallType::Gin, WeldBallType::Ruby})
        _claimOfferDataObject.ClaimOfferJsonList.push_back({type, false});
}

// List order decides: the first unused entry wins. With none left, or before InitializeData has
// filled the list, type is set to Normal and the result is false.
bool ClaimManager::IsThereAnyUpgrade(WeldBallType& type) const {
    for (const ClaimOfferData& data : _claimOfferDataObject.ClaimOfferJsonList)
        if (!data.Used) {
            type = data.WeldBallTypes;
            return true;
        }
    type = WeldBallType::Normal;
    return false;
}

// The pointer refers to an element of _claimOfferlist, so it must not be kept across changes to
// that vector. If a type occurs twice, the first entry is returned.
const ClaimOffer* ClaimManager::GetClaimOffer(WeldBallType type) const {
    for (const ClaimOffer& offer : _claimOfferlist)
        if (offer.WeldBallTypes == type) return &offer;
    return nullptr;
}

} // namespace Zalt::Core
