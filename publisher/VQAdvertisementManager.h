#pragma once
#include "engine/scene/Component.h"
#include "publisher/Delegate.h"
#include "publisher/PublisherSettings.h"
#include "publisher/VQRewardedAdResult.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Text;
class UIRect;
} // namespace Engine

namespace Pelinor {

// The publisher's advertising wrapper, as a local ad player. After init it reports itself
// initialised (InitializeSeconds later) and loads an interstitial and a rewarded video (each
// its load delay later, and again after each one closes); loadBanner loads a banner after
// BannerLoadSeconds. An advertisement plays as a full-screen overlay of UI widgets (title,
// countdown, close button), so the window draws it and a headless run keeps the same state.
// Left alone it runs for its length and ends on its own: an interstitial is dismissed, a
// rewarded video finishes. The close button ends it early (a rewarded video is then skipped),
// and the "ad" debug command (the input script's "ad" action) answers it with finished,
// skipped or failed. Every advertisement shown reports an impression to the mediation's feed.
//
// Every event and callback is delivered on the main thread from this component's per-frame
// hook, never inside the call that caused it. Without its overlay objects it still plays,
// as a timer. One per scene, reached through Instance.
class VQAdvertisementManager : public Engine::Component {
public:
    enum class AdOnScreen { None, Interstitial, Rewarded };

    static VQAdvertisementManager* Instance;

    // Starts the ads layer with the mediation's application key (an empty key logs an error
    // and leaves ads off). The initialised event follows once.
    void init(const std::string& appKey);

    Delegate<> OnVostraAdsSdkInitializedEvent;
    Delegate<> OnVostraAdsInterstitialDismissedEvent;
    Delegate<> OnVostraAdsAdLoadedEvent;                   // a banner has loaded
    Delegate<VQRewardedAdResult> rewardedAdResultCallback; // once per rewarded video asked for

    void loadBanner();
    void showBanner(); // shows a loaded banner; an impression the first time it shows
    bool isInterstitialReady() const;
    void showInterstitial();
    bool isRewardedVideoAvailable() const;
    // Plays a rewarded video; with none available the result is Failed (next frame).
    void showRewardedVideo();

    // The close button: closes an interstitial, skips a rewarded video.
    void CloseAd();
    // Answers the advertisement on screen (an interstitial is dismissed whatever the answer).
    // False, with an error line, when none is on screen.
    bool Answer(VQRewardedAdResult result);

    bool IsInitialized() const { return mInitialized; }
    // The application key init was given (kept for the mediation, never logged).
    const std::string& AppKey() const { return mAppKey; }
    bool IsBannerShown() const { return mBannerShown; }
    AdOnScreen OnScreen() const { return mOnScreen; }
    float RemainingSeconds() const { return mOnScreen == AdOnScreen::None ? 0.0f : mRemaining; }
    nlohmann::json DumpState() const;

    // Taken from the scene's PelinorSdk on creation (built-in values without one).
    AdPlayerSettings settings;

    // Editor data: the overlay (inactive until an advertisement plays) and its widgets, and the
    // banner (inactive until shown). All may be null.
    Engine::GameObject* overlay = nullptr;
    Engine::Text* title = nullptr;
    Engine::Text* countdown = nullptr;
    Engine::Button* closeButton = nullptr;
    Engine::Text* closeLabel = nullptr;
    Engine::GameObject* bannerView = nullptr;
    Engine::UIRect* bannerRect = nullptr;
    Engine::Text* bannerLabel = nullptr;

    // The banner's height is a physical size, as ad banners are: 50 density-independent pixels
    // (1/160 inch each; a CSS pixel in the browser).
    static constexpr float cDefaultDpi = 160.0f;
    static constexpr float cBannerHeightDp = 50.0f;
    // The banner's height on a screen of that density, whole pixels (halves to the even one).
    static float BannerHeightPixels(float dpi);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class AdUnit { Banner, Interstitial, Rewarded };
    enum class EventKind { Initialized, BannerLoaded, InterstitialDismissed, RewardedResult, Impression };
    struct PendingEvent {
        EventKind kind;
        AdUnit unit = AdUnit::Banner;
        VQRewardedAdResult result = VQRewardedAdResult::Failed;
    };
    static constexpr float cIdle = -1.0f; // a timer that is not running

    void Queue(EventKind kind, AdUnit unit = AdUnit::Banner, VQRewardedAdResult result = VQRewardedAdResult::Failed);
    void Deliver(const PendingEvent& event);
    void Play(AdUnit unit);
    void EndAd(VQRewardedAdResult result);
    void ShowCountdown();
    void FitBanner(); // the shown banner's rect and label, for the screen of this frame
    static bool RunDown(float& timer, float deltaTime); // true in the frame a running timer reaches 0

    std::vector<PendingEvent> mPending;
    std::vector<PendingEvent> mDelivering;
    float mInitTimer = cIdle;
    std::string mAppKey;
    float mBannerTimer = cIdle;
    float mInterstitialTimer = cIdle;
    float mRewardedTimer = cIdle;
    float mRemaining = 0.0f;
    float mPlayed = 0.0f;
    int mShownSeconds = -1;
    AdOnScreen mOnScreen = AdOnScreen::None;
    bool mInitialized = false;
    bool mBannerLoaded = false;
    bool mBannerShown = false;
    bool mInterstitialLoaded = false;
    bool mRewardedLoaded = false;
    int mShownCount[3] = {0, 0, 0};  // by AdUnit
    int mResultCount[3] = {0, 0, 0}; // by VQRewardedAdResult
};

} // namespace Pelinor
