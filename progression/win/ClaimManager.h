#pragma once
#include "core/services/Service.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWaits.h"
#include "progression/win/ClaimOffer.h"

#include <vector>

namespace Engine {
class Animator;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Zalt::Core {

class DataManager;
class ADManager;
class OfferManager;
class UIItem;

// The win panel's claim progress and gauge: a picture that fills by a quarter at every level
// towards the claim reward of each fourth level, the multiplier needle that starts swinging once
// the picture has filled, and the plain collect button ("lose it") shown a few seconds later.
class ClaimManager : public Service {
public:
    ZALT_CLASS_NAME(ClaimManager)

    static constexpr std::string_view ClaimOfferKey = "ClaimOffer";         // float: progress at the last win
    static constexpr std::string_view ClaimOfferDataKey = "ClaimOfferData"; // text: a ClaimOfferDataList
    static constexpr float cFillStep = 0.25f;                               // the picture's share of one level
    static constexpr float cFillDuration = 1.0f;                            // seconds

    Engine::Routine Initialize() override;

    // The win panel is shown for real: fills the picture, then the gauge and the late button.
    void OpenLoadingClaimOffer();
    // The player claims: the needle freezes and the late button no longer comes.
    void AcceptOffer();
    // The player collects the plain amount: the late button and the gauge go.
    void RejectOffer();
    // A claim found no rewarded ad to play: the plain collect button shows at once, so the
    // player always has a way on.
    void ClaimFoundNoAd();
    // A claim's ad is playing: should it end without paying, the plain collect button shows.
    void WatchClaimAd();
    // The claim's ad has paid: the level end moves on, and the collect button stays closed.
    void ClaimPaid() { _watchingClaimAd = false; }
    void AfterRewarded() {}

    // Claim rewards by weld-ball type (kept for the claim offer; the level end does not use them).
    void InitializeData();
    bool IsThereAnyUpgrade(WeldBallType& type) const;
    const ClaimOffer* GetClaimOffer(WeldBallType type) const;

    // The picture's value at the start of the fill for a level number.
    static float StartValue(int level);

    // Read-only views, for tests and the state dump.
    float FillValue() const { return _fillValue; }
    bool IsFilling() const;
    bool IsLoseItShown() const;
    bool IsMultiplierShown() const;

    // Editor data.
    Engine::Image* _fillImage = nullptr;
    Engine::Text* _fillRateText = nullptr;
    Engine::Transform* _multiplierPanel = nullptr;
    Engine::Animator* _claimAnimator = nullptr;
    UIItem* _popUpClaimOffer = nullptr; // not used by the flow
    UIItem* _loseItButton = nullptr;
    float _loseItButtonTimer = 3.0f; // seconds
    std::vector<ClaimOffer> _claimOfferlist;

protected:
    void Update() override;

private:
    void LoadImage();
    void OnFillStep();
    void OnFillEnd();
    Engine::Routine OpenLoseItText();
    void OpenPopUpClaimOffer();
    void OpenMultiplierAnimation();
    void LoadClaimImage(float value);
    void SetRateText(float value);
    void SetClaimOffer(float value);
    float GetClaimOffer() const;

    DataManager* _dataManager = nullptr;
    OfferManager* _offerManager = nullptr;
    ADManager* _adManager = nullptr;
    bool _watchingClaimAd = false;
    Engine::RoutineHandle _loseItTextCor;
    ClaimOfferDataList _claimOfferDataObject;
    std::vector<ClaimOffer> _claimOffer;     // not used by the flow
    std::vector<ClaimOffer> _dataClaimOffer; // not used by the flow
    Engine::Tween _fillTween;
    float _fillValue = 0.0f;
    float _fillTarget = 0.0f;
};

} // namespace Zalt::Core
