/*
 * Plays simulated banners, interstitials and rewarded videos on countdown timers, and reports what
 * happens as events. Requests such as init, loadBanner and the show methods check the current
 * state, then start a timer or an advertisement; Update runs the timers down on real time.
 * Outcomes are not announced on the spot but queued, and the end of Update hands them to the
 * listeners in the order they arose. Initialisation has to complete before anything loads, and one
 * full-screen advertisement at a time holds the screen.
 */
#include "publisher/VQAdvertisementManager.h"
#include "engine/core/NumberCast.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "publisher/IronSourceImpressions.h"
#include "publisher/PelinorSdk.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Pelinor {
namespace {

constexpr float cBannerLabelSize = 44.0f; // canvas units, when the band has room for it

// Indexed by AdUnit cast to int, since that enum is private to the class. The order here must
// match the enum's, and the index is not checked. The names go into the log, the impression data
// and the state dump.
const char* UnitName(int unit) {
    static const char* const cNames[] = {"banner", "interstitial", "rewarded_video"};
    return cNames[unit];
}

const char* OnScreenName(VQAdvertisementManager::AdOnScreen onScreen) {
    switch (onScreen) {
    case VQAdvertisementManager::AdOnScreen::None:
        return "none";
    case VQAdvertisementManager::AdOnScreen::Interstitial:
        return "interstitial";
    case VQAdvertisementManager::AdOnScreen::Rewarded:
        return "rewarded";
    }
    return "?";
}

} // namespace

VQAdvertisementManager* VQAdvertisementManager::Instance = nullptr;

void VQAdvertisementManager::Awake() {
    if (Instance && Instance != this)
        Engine::Log::Error("ad player: a second VQAdvertisementManager on '{}' takes over", GetGameObject().Name());
    // The newest component wins. The one it replaces stays alive, which is why OnDestroy compares
    // before it clears Instance.
    Instance = this;
    // A copy taken once: if no PelinorSdk has set its Instance by now, the built-in values stay.
    if (PelinorSdk::Instance) settings = PelinorSdk::Instance->Settings().AdPlayer;
    // Both buffers swap roles each frame, so both get room up front; up to eight events a frame
    // then need no allocation.
    mPending.reserve(8);
    mDelivering.reserve(8);
    if (overlay) overlay->SetActive(false);
    if (bannerView) bannerView->SetActive(false);
    if (closeButton) closeButton->AddListener([this] { CloseAd(); });

    // The handler captures nothing and looks Instance up when it runs, so it reaches whichever
    // player is current and can report that none is left.
    GetWorld().Commands().Register(
        "ad", "Answer the advertisement on screen", "finished|skipped|failed", [](std::string_view argument) {
            VQRewardedAdResult result;
            if (!ParseRewardedAdResult(argument, result)) {
                Engine::Log::Error("debug command 'ad': '{}' is not finished, skipped or failed", argument);
                return;
            }
            if (!Instance) {
                Engine::Log::Error("debug command 'ad': there is no ad player in the scene");
                return;
            }
            Instance->Answer(result);
        });
}

void VQAdvertisementManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void VQAdvertisementManager::init(const std::string& appKey) {
    if (appKey.empty()) {
        Engine::Log::Error("ad player: init without an application key (\"IronSourceAppKey\" of the publisher "
                           "settings); advertisements stay off");
        return;
    }
    // Covers both a finished and a running initialisation, so the initialised event is queued once
    // and the first key is kept.
    if (mInitialized || mInitTimer != cIdle) {
        Engine::Log::Info("ad player: already initialised");
        return;
    }
    // The application key identifies the app to the mediation; it is not written to the log.
    Engine::Log::Info("ad player: initialising ({} application key)", appKey.empty() ? "no" : "with the");
    mAppKey = appKey;
    mInitTimer = settings.InitializeSeconds;
}

void VQAdvertisementManager::loadBanner() {
    if (!mInitialized) {
        Engine::Log::Error("ad player: loadBanner before the ads layer is initialised");
        return;
    }
    // A repeated call does not restart a load in progress. Once that load has finished, another
    // call starts a new one and brings another banner-loaded event.
    if (mBannerTimer == cIdle) mBannerTimer = settings.BannerLoadSeconds;
}

void VQAdvertisementManager::showBanner() {
    if (!mBannerLoaded) {
        Engine::Log::Error("ad player: showBanner without a loaded banner");
        return;
    }
    if (mBannerShown) return;
    mBannerShown = true;
    // Sized before it is activated, so the band does not appear with an old height.
    FitBanner();
    if (bannerView) bannerView->SetActive(true);
    ++mShownCount[static_cast<int>(AdUnit::Banner)];
    Queue(EventKind::Impression, AdUnit::Banner);
}

// Works out the height in pixels and rounds it, an exact half going to the even neighbour. At 200
// dpi, 200 / 160 * 50 = 62.5 gives 62; at 120 dpi, 37.5 gives 38. A density that is not finite
// counts as 160 dpi, which gives 50.
float VQAdvertisementManager::BannerHeightPixels(float dpi) {
    const float density = std::isfinite(dpi) ? std::clamp(dpi, 1.0f, 10000.0f) : cDefaultDpi;
    const float height = density / cDefaultDpi * cBannerHeightDp;
    const float floor = std::floor(height);
    const float fraction = height - floor;
    if (fraction != 0.5f) return fraction > 0.5f ? floor + 1.0f : floor;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

void VQAdvertisementManager::FitBanner() {
    Engine::World& world = GetWorld();
    // The banner's canvas covers the screen, so its units are the canvas's at this screen's scale.
    const float height = BannerHeightPixels(world.GetInput().Dpi()) / world.UI().CanvasScale();
    if (bannerRect) bannerRect->size.y = height;
    // At 320 dpi the band is 100 pixels; with a canvas scale of 2 that is 50 units, and the label
    // gets 27.5. From 80 units up it keeps its full 44.
    if (bannerLabel) bannerLabel->fontSize = std::min(cBannerLabelSize, height * 0.55f); // whole inside the band
}

bool VQAdvertisementManager::isInterstitialReady() const {
    return mInitialized && mInterstitialLoaded && mOnScreen == AdOnScreen::None;
}

void VQAdvertisementManager::showInterstitial() {
    // A refused interstitial queues no dismissed event, unlike a refused rewarded video, so a
    // caller that waits for the dismissal must ask isInterstitialReady first.
    if (!isInterstitialReady()) {
        Engine::Log::Error("ad player: showInterstitial without an interstitial ready");
        return;
    }
    mInterstitialLoaded = false;
    Play(AdUnit::Interstitial);
}

bool VQAdvertisementManager::isRewardedVideoAvailable() const {
    // The setting is read again here, so switching it off hides even a video that has already
    // loaded.
    return mInitialized && settings.RewardedAvailable && mRewardedLoaded && mOnScreen == AdOnScreen::None;
}

void VQAdvertisementManager::showRewardedVideo() {
    if (!isRewardedVideoAvailable()) {
        Engine::Log::Error("ad player: showRewardedVideo without a rewarded video available; it fails");
        // The failure is counted at once, but the callback still goes through the queue, so the
        // caller gets its answer after this call has returned.
        ++mResultCount[static_cast<int>(VQRewardedAdResult::Failed)];
        Queue(EventKind::RewardedResult, AdUnit::Rewarded, VQRewardedAdResult::Failed);
        return;
    }
    mRewardedLoaded = false;
    Play(AdUnit::Rewarded);
}

// Callers have already checked readiness and used up the loaded flag. mOnScreen is set before
// ShowCountdown, which picks its wording from it. The impression is queued at the start, so it
// counts however the advertisement ends.
void VQAdvertisementManager::Play(AdUnit unit) {
    const bool rewarded = unit == AdUnit::Rewarded;
    mOnScreen = rewarded ? AdOnScreen::Rewarded : AdOnScreen::Interstitial;
    mRemaining = rewarded ? settings.RewardedSeconds : settings.InterstitialSeconds;
    mPlayed = 0.0f;
    // No countdown value is negative, so -1 forces the first text to be written even if the last
    // advertisement stopped at the same second.
    mShownSeconds = -1;
    if (title) title->text = rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT";
    if (closeLabel) closeLabel->text = rewarded ? "SKIP" : "CLOSE";
    ShowCountdown();
    if (overlay) overlay->SetActive(true);
    ++mShownCount[static_cast<int>(unit)];
    Engine::Log::Info("ad player: playing {} ({} s)", UnitName(static_cast<int>(unit)), mRemaining);
    Queue(EventKind::Impression, unit);
}

void VQAdvertisementManager::CloseAd() {
    if (mOnScreen == AdOnScreen::None) return;
    EndAd(mOnScreen == AdOnScreen::Rewarded ? VQRewardedAdResult::Skipped : VQRewardedAdResult::Finished);
}

bool VQAdvertisementManager::Answer(VQRewardedAdResult result) {
    if (mOnScreen == AdOnScreen::None) {
        Engine::Log::Error("ad player: no advertisement on screen to answer {}", ToString(result));
        return false;
    }
    EndAd(result);
    return true;
}

// The common end for the timer, the close button and the debug command. The result matters for a
// rewarded video alone. Reloading starts here rather than at the show, so the load delay runs from
// the close.
void VQAdvertisementManager::EndAd(VQRewardedAdResult result) {
    const AdOnScreen ended = mOnScreen;
    mOnScreen = AdOnScreen::None;
    if (overlay) overlay->SetActive(false);
    if (ended == AdOnScreen::Interstitial) {
        Engine::Log::Info("ad player: interstitial closed after {:.1f} s", mPlayed);
        Queue(EventKind::InterstitialDismissed);
        if (settings.InterstitialAvailable) mInterstitialTimer = settings.InterstitialLoadSeconds;
    } else {
        Engine::Log::Info("ad player: rewarded video {} after {:.1f} s", ToString(result), mPlayed);
        ++mResultCount[static_cast<int>(result)];
        Queue(EventKind::RewardedResult, AdUnit::Rewarded, result);
        if (settings.RewardedAvailable) mRewardedTimer = settings.RewardedLoadSeconds;
    }
}

void VQAdvertisementManager::ShowCountdown() {
    // Rounded up, so 4.2 s left reads 5, and 0 appears once the time is used up. The text is
    // rebuilt only when this number changes, not every frame.
    const int seconds = Engine::CeilToInt(std::max(mRemaining, 0.0f));
    if (seconds == mShownSeconds || !countdown) return;
    mShownSeconds = seconds;
    countdown->text = fmt::format("{} {}", mOnScreen == AdOnScreen::Rewarded ? "Reward in" : "Closes in", seconds);
}

// A running timer is either still above zero after the step or set back to cIdle, so it reports
// its end once. With 0.5 s left, a step of 0.2 leaves 0.3 and returns false; a later step that
// reaches or passes zero returns true.
bool VQAdvertisementManager::RunDown(float& timer, float deltaTime) {
    if (timer == cIdle) return false;
    timer -= deltaTime;
    if (timer > 0.0f) return false;
    timer = cIdle;
    return true;
}

void VQAdvertisementManager::Update() {
    // Advertisements run on real time: they go on while the game is paused.
    const float deltaTime = GetWorld().GetClock().UnscaledDeltaTime();
    // The load timers started here are stepped further down in this same frame: a 2 s delay stands
    // at 1.98 after a frame of 0.02 s.
    if (RunDown(mInitTimer, deltaTime)) {
        mInitialized = true;
        Queue(EventKind::Initialized);
        if (settings.InterstitialAvailable) mInterstitialTimer = settings.InterstitialLoadSeconds;
        if (settings.RewardedAvailable) mRewardedTimer = settings.RewardedLoadSeconds;
    }
    if (RunDown(mBannerTimer, deltaTime)) {
        mBannerLoaded = true;
        Queue(EventKind::BannerLoaded);
    }
    // Refitted each frame, so a change of screen density or canvas scale reaches a banner already
    // on show.
    if (mBannerShown) FitBanner();
    if (RunDown(mInterstitialTimer, deltaTime)) mInterstitialLoaded = true;
    if (RunDown(mRewardedTimer, deltaTime)) mRewardedLoaded = true;
    if (mOnScreen != AdOnScreen::None) {
        mRemaining -= deltaTime;
        mPlayed += deltaTime;
        ShowCountdown();
        if (mRemaining <= 0.0f) EndAd(VQRewardedAdResult::Finished);
    }

    // Handlers may ask for more (show the banner once it has loaded); what they cause waits
    // for the next frame.
    mDelivering.swap(mPending);
    for (const PendingEvent& event : mDelivering)
        Deliver(event);
    mDelivering.clear();
}

void VQAdvertisementManager::Queue(EventKind kind, AdUnit unit, VQRewardedAdResult result) {
    mPending.push_back({kind, unit, result});
}

// The unit is read for impressions alone and the result for rewarded results alone; for other
// kinds they hold their defaults. Impression names and revenue come from the settings at delivery,
// and go to the shared IronSource event instead of this component's delegates.
void VQAdvertisementManager::Deliver(const PendingEvent& event) {
    switch (event.kind) {
    case EventKind::Initialized:
        OnVostraAdsSdkInitializedEvent.Invoke();
        break;
    case EventKind::BannerLoaded:
        OnVostraAdsAdLoadedEvent.Invoke();
        break;
    case EventKind::InterstitialDismissed:
        OnVostraAdsInterstitialDismissedEvent.Invoke();
        break;
    case EventKind::RewardedResult:
        rewardedAdResultCallback.Invoke(event.result);
        break;
    case EventKind::Impression: {
        const ImpressionSettings& impressions = settings.Impressions;
        IronSource::ImpressionData data;
        data.adNetwork = impressions.AdNetwork;
        data.adUnit = UnitName(static_cast<int>(event.unit));
        switch (event.unit) {
        case AdUnit::Banner:
            data.instanceName = impressions.BannerInstance;
            data.revenue = impressions.BannerRevenue;
            break;
        case AdUnit::Interstitial:
            data.instanceName = impressions.InterstitialInstance;
            data.revenue = impressions.InterstitialRevenue;
            break;
        case AdUnit::Rewarded:
            data.instanceName = impressions.RewardedInstance;
            data.revenue = impressions.RewardedRevenue;
            break;
        }
        IronSource::IronSourceEvents::onImpressionDataReadyEvent().Invoke(data);
        break;
    }
    }
}

// The two availability entries come from the same checks the show methods use, so both read false
// while an advertisement plays, even if the other kind has loaded.
nlohmann::json VQAdvertisementManager::DumpState() const {
    nlohmann::json state;
    state["initialized"] = mInitialized;
    state["bannerLoaded"] = mBannerLoaded;
    state["bannerShown"] = mBannerShown;
    state["interstitialReady"] = isInterstitialReady();
    state["rewardedAvailable"] = isRewardedVideoAvailable();
    state["onScreen"] = OnScreenName(mOnScreen);
    state["remaining"] = RemainingSeconds();
    // The bound must match the size of mShownCount and the name table in UnitName.
    for (int unit = 0; unit < 3; ++unit)
        state["shown"][UnitName(unit)] = mShownCount[unit];
    for (VQRewardedAdResult result :
         {VQRewardedAdResult::Failed, VQRewardedAdResult::Skipped, VQRewardedAdResult::Finished})
        state["rewardedResults"][ToString(result)] = mResultCount[static_cast<int>(result)];
    return state;
}

} // namespace Pelinor
