#pragma once
#include "core/services/Service.h"
#include "liveops/ads/IAd.h"

#include <string>

namespace Zalt::Core {

class FirebaseManager;
class RemoteConfigManager;
class UIManager;

// Shows the game's advertisements through the publisher's ads wrapper: the banner once the ads
// layer is ready, interstitials between levels under a timer and a first-level threshold
// (remote "InterstitialOptions"), and rewarded videos that pay whichever requester asked.
class ADManager : public Service {
public:
    ZALT_CLASS_NAME(ADManager)

    Engine::Routine Initialize() override;
    void AdInitialize();
    // Shows an interstitial when the timer and the level allow it and one is ready.
    void ShowInter();
    // Shows a rewarded video for `iad` when one is available; otherwise nothing happens and
    // the requester is not told. `iad` must outlive the video (panels and services do).
    void ShowRewarded(IAd* iad);

    float GetInterstitialTimer() const { return _interstitialTimer; }
    // A rewarded video was asked for and its result has not come back yet.
    bool IsRewardedRequesterWaiting() const { return _rewardedWaiting; }

    // Editor data: the settings file holding "IronSourceAppKey", relative to the content folder.
    std::string settingsFile = "settings/Publisher.json";

protected:
    void Awake() override;
    void Update() override;

private:
    void OnVostraAdsSdkInitializeEvent();
    void OnBannerLoaded();
    void OnVostraAdsInterstitialDismissedEvent();
    void RewardedAdResultCallback(VQRewardedAdResult result);
    void HandleResult(VQRewardedAdResult result);
    void ResetInterstitialCount();
    void RegisterDebugCommand();

    // The requester of rewarded videos asked for from the debug command "show-ad".
    class DebugRequester : public IAd {
    public:
        void RewardedResult(VQRewardedAdResult result) override;
    };

    std::string _ironsourceAppKey; // from the settings file, never from code
    IAd* _tempAd = nullptr;        // the last requester; kept after its result
    UIManager* _uiManager = nullptr;
    FirebaseManager* _firebaseManager = nullptr;
    RemoteConfigManager* _remoteConfigManager = nullptr;
    float _interstitialTimer = 0.0f; // seconds counted towards the next interstitial
    bool _rewardedWaiting = false;
    DebugRequester _debugRequester;
};

} // namespace Zalt::Core
