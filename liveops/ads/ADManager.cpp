/*
 * Runs the game's advertisements on top of the publisher's player. Awake reads the application key
 * from the settings file, Initialize passes it to the player, and the player's initialised event
 * then connects the result handlers and loads the banner. From there control comes back through
 * events: a dismissed interstitial or a finished rewarded video resets the timer that ShowInter
 * compares with the remote settings. ShowInter and the reward handling use pointers cached by
 * AdInitialize, so they must not run before it.
 */
#include "liveops/ads/ADManager.h"

#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/json/JsonRecord.h"
#include "liveops/analytics/FirebaseManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "publisher/VQAdvertisementManager.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

namespace Zalt::Core {
namespace {

// The game's own member of the publisher settings file.
struct AdSettings {
    // The member name is also the key in the JSON file, so the two have to be renamed together.
    std::string IronSourceAppKey;
};
ENGINE_JSON_RECORD(AdSettings, IronSourceAppKey)

} // namespace

void ADManager::Awake() {
    Service::Awake();
    const std::filesystem::path file = GetWorld().Desc().contentFolder / settingsFile;
    nlohmann::json json;
    std::string error;
    AdSettings settings;
    // The failures are tested in order, at most one is logged, and none stops start-up: the debug
    // command and the dump section below are registered in any case.
    if (!Engine::ReadJsonFile(file, json, error))
        Engine::Log::Error("ADManager: {}; no ads-mediation application key", error);
    else if (!Engine::FromJsonValue(json, settings, error))
        Engine::Log::Error("ADManager: {}: {}", file.string(), error);
    else if (settings.IronSourceAppKey.empty())
        Engine::Log::Error("ADManager: {}: \"IronSourceAppKey\" is missing or empty", file.string());
    _ironsourceAppKey = settings.IronSourceAppKey;

    RegisterDebugCommand();
    // The lambda captures this, so the section may only be written while this component exists.
    GetWorld().Dump().AddSection("ads", [this] {
        nlohmann::json section;
        section["interstitialTimer"] = _interstitialTimer;
        section["rewardedRequesterWaiting"] = _rewardedWaiting;
        const Pelinor::VQAdvertisementManager& player = Services(*this).AdPlayer;
        section["bannerShown"] = player.IsBannerShown();
        section["player"] = player.DumpState();
        return section;
    });
}

void ADManager::Update() { _interstitialTimer += GetWorld().GetClock().DeltaTime(); }

Engine::Routine ADManager::Initialize() {
    AdInitialize();
    co_await _waitForEndOfFrame;
}

void ADManager::AdInitialize() {
    const MainServices& services = Services(*this);
    // Cached without a null test at the points of use: ShowInter and ResetInterstitialCount
    // dereference _remoteConfigManager directly.
    _uiManager = &services.UI;
    _firebaseManager = &services.Firebase;
    _remoteConfigManager = &services.RemoteConfig;
    Pelinor::VQAdvertisementManager& ads = services.AdPlayer;
    ads.init(_ironsourceAppKey);
    ads.OnVostraAdsSdkInitializedEvent += [this] { OnVostraAdsSdkInitializeEvent(); };
}

void ADManager::OnVostraAdsSdkInitializeEvent() {
    Pelinor::VQAdvertisementManager& ads = Services(*this).AdPlayer;
    ads.OnVostraAdsInterstitialDismissedEvent += [this] { OnVostraAdsInterstitialDismissedEvent(); };
    ads.rewardedAdResultCallback += [this](VQRewardedAdResult result) { RewardedAdResultCallback(result); };
    ads.OnVostraAdsAdLoadedEvent += [this] { OnBannerLoaded(); };
    // Called last, so that OnBannerLoaded is already subscribed when the load completes, even if
    // that happens inside this call.
    ads.loadBanner();
}

void ADManager::OnBannerLoaded() { Services(*this).AdPlayer.showBanner(); }

void ADManager::OnVostraAdsInterstitialDismissedEvent() { ResetInterstitialCount(); }

void ADManager::ShowInter() {
    // A timer equal to the countdown passes, and so does a level equal to the threshold below:
    // with a threshold of 3, level 2 is refused and level 3 allowed. The timer is reset on
    // dismissal and not here, so when no interstitial is ready the next call can try again at
    // once.
    if (_interstitialTimer < static_cast<float>(_remoteConfigManager->GetInterTimerCountDown())) return;
    const MainServices& services = Services(*this);
    if (services.Data.GetLevel() < _remoteConfigManager->GetInterLevel()) return;
    Engine::Log::Info("Showing Interstitial Ad");
    Pelinor::VQAdvertisementManager& ads = services.AdPlayer;
    if (ads.isInterstitialReady()) ads.showInterstitial();
}

void ADManager::ShowRewarded(IAd* iad) {
    Pelinor::VQAdvertisementManager& ads = Services(*this).AdPlayer;
    if (!ads.isRewardedVideoAvailable()) return;
    // Requester and flag are set before the video starts, so a result that arrives during
    // showRewardedVideo already finds them.
    _tempAd = iad;
    _rewardedWaiting = true;
    ads.showRewardedVideo();
}

void ADManager::RewardedAdResultCallback(VQRewardedAdResult result) {
    // Cleared for every result, so a skipped or failed video does not leave the flag raised. Only
    // Finished goes on to the timer, the report and the requester.
    _rewardedWaiting = false;
    if (result != VQRewardedAdResult::Finished) return;
    ResetInterstitialCount();
    _firebaseManager->MatchRewarded();
    HandleResult(result);
}

void ADManager::HandleResult(VQRewardedAdResult result) {
    if (!_tempAd) {
        Engine::Log::Error("ADManager: a rewarded video finished that nobody asked for");
        return;
    }
    _tempAd->RewardedResult(result);
}

void ADManager::ResetInterstitialCount() {
    // The timer restarts from a credit, not necessarily from zero: with a countdown of 60 and an
    // after-rewarded value of 20, the next interstitial is allowed 40 seconds later. A dismissed
    // interstitial uses the same value.
    _interstitialTimer = static_cast<float>(_remoteConfigManager->GetInterTimerAfterRewarded());
}

void ADManager::DebugRequester::RewardedResult(VQRewardedAdResult result) {
    // Only logs. The timer reset and the analytics report have already happened in
    // RewardedAdResultCallback, as for a request from a panel.
    Engine::Log::Info("show-ad: the rewarded video paid its reward ({})", Pelinor::ToString(result));
}

void ADManager::RegisterDebugCommand() {
    // Plays an advertisement now, whatever the interstitial rules say (a rewarded video still
    // needs one available); its events take the usual way through this service.
    Engine::World* world = &GetWorld();
    world->Commands().Register(
        "show-ad", "Play an advertisement now", "interstitial|rewarded", [world](std::string_view argument) {
            const MainServices& services = Services(*world);
            ADManager* self = &services.Ads;
            Pelinor::VQAdvertisementManager* ads = &services.AdPlayer;
            if (argument == "interstitial") {
                if (ads->isInterstitialReady())
                    ads->showInterstitial();
                else
                    Engine::Log::Error("debug command 'show-ad': no interstitial ready yet");
            } else if (argument == "rewarded") {
                if (!ads->isRewardedVideoAvailable())
                    Engine::Log::Error("debug command 'show-ad': no rewarded video available");
                // Goes through ShowRewarded and not straight to the player, so that the requester
                // and the waiting flag are set and the result has somewhere to go.
                self->ShowRewarded(&self->_debugRequester);
            } else {
                Engine::Log::Error("debug command 'show-ad': '{}' is not interstitial or rewarded", argument);
            }
        });
}

} // namespace Zalt::Core
