// Advertising in the real game: interstitials under the remote timer and start level, rewarded
// videos and their results through IAd, the banner and its reserved area, and the local ad
// player behind them (overlay, answers, impressions).
#include "support/GameFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "liveops/ads/ADManager.h"
#include "liveops/ads/BannerCanvas.h"
#include "publisher/AnalyticsLog.h"
#include "publisher/VQAdvertisementManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zalt::Core;
using Engine::Log::Level;
using nlohmann::json;
using Pelinor::VQAdvertisementManager;
using OnScreen = VQAdvertisementManager::AdOnScreen;

namespace {

// A requester that records what it is told.
class RecordingRequester : public IAd {
public:
    // Appends instead of keeping the last result, so that a reward paid twice shows as a size of
    // two.
    void RewardedResult(VQRewardedAdResult result) override { results.push_back(result); }
    std::vector<VQRewardedAdResult> results;
};

// Runs the whole game with its ad layer and local ad player. Remote config, save and edited
// settings are written before Boot, which starts the game with them. The tests then ask the
// manager for ads, answer them through the console command or the close button, and step so that
// the result reaches the game.
class AdsTest : public TestSupport::GameFixture {
protected:
    // Starts the game at `level` with the remote interstitial timing, and waits until the ads
    // layer has its banner up and an interstitial and a rewarded video loaded.
    void BootWithAds(int level, int countDown, int afterRewarded, int startLevel) {
        const json options = {
            {"InterTimerCountDown", countDown}, {"InterTimerAfterRewarded", afterRewarded}, {"StartLevel", startLevel}};
        // The options are dumped to text first: the remote value is a string that itself holds
        // JSON, not a nested object.
        WriteRemoteConfig({{"InterstitialOptions", options.dump()}});
        WriteStoredSave(R"({"SD":[],"FD":[],"ID":[{"K":"Level","V":)" + std::to_string(level) +
                        R"(}],"BD":[],"V3D":[],"V2D":[]})");
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_TRUE(
            StepUntil([this] { return Player().isInterstitialReady() && Player().isRewardedVideoAvailable(); }));
    }
    // This and the next accessor dereference at once, so they are for use after Boot.
    VQAdvertisementManager& Player() { return *VQAdvertisementManager::Instance; }
    ADManager& Ads() { return *Service<ADManager>(); }
    // The timer counts upwards and an ad is due once it reaches the countdown. A restart at -4
    // therefore means twelve seconds to a countdown of 8.
    bool StepUntilTimer(float seconds) {
        return StepUntil([&] { return Ads().GetInterstitialTimer() >= seconds; }, 60 * 60);
    }
    // Firebase events of that name in analytics.jsonl.
    std::vector<json> FirebaseEvents(const std::string& name) {
        // Reads the log from the start at each call, one JSON report per line, so counts add up
        // over the whole test and the results keep the order in which they were written.
        std::vector<json> found;
        std::ifstream in(DataPath() / Pelinor::AnalyticsLog::cFileName);
        for (std::string line; std::getline(in, line);) {
            json report = json::parse(line);
            if (report["service"] == "Firebase" && report["name"] == name) found.push_back(report);
        }
        return found;
    }
    std::string ImpressionFormat(const json& report) {
        // The parameters are a list of key and value entries, so the format has to be searched
        // for. A report without one gives an empty string, which then stands out in the compared
        // list.
        for (const json& parameter : report["params"])
            if (parameter["key"] == "ad_format") return parameter["string"];
        return "";
    }
};

TEST_F(AdsTest, InterstitialsWaitForTheTimerAndTheStartLevel) {
    BootWithAds(2, 8, 0, 3);
    // Waits past the countdown of 8 first, so that the level is the only thing left to hold the ad
    // back.
    ASSERT_TRUE(StepUntilTimer(8.5f));
    Engine::Log::Capture capture;
    Ads().ShowInter(); // level 2 is below the start level
    EXPECT_EQ(Player().OnScreen(), OnScreen::None);
    EXPECT_FALSE(capture.ContainsAny("Showing Interstitial Ad"));

    // Level 3 equals the start level, which is already enough.
    Data().SetLevel(3);
    Ads().ShowInter();
    EXPECT_TRUE(capture.Contains("Showing Interstitial Ad", Level::Info));
    ASSERT_EQ(Player().OnScreen(), OnScreen::Interstitial);
    const float timerWhileShowing = Ads().GetInterstitialTimer();

    ASSERT_TRUE(World().Commands().Run("ad", "finished"));
    EXPECT_GE(Ads().GetInterstitialTimer(), timerWhileShowing); // reset only when the dismissal arrives
    // The answer is delivered on this step, and only then does the timer restart. The check after
    // it allows for the little time that has passed since.
    Step();
    EXPECT_LT(Ads().GetInterstitialTimer(), 0.1f); // dismissed: back to InterTimerAfterRewarded = 0

    // With the next ad loaded, the refusal that follows can only come from the timer.
    ASSERT_TRUE(StepUntil([this] { return Player().isInterstitialReady(); }));
    capture.Clear();
    Ads().ShowInter(); // ready, but the timer has only just restarted
    EXPECT_EQ(Player().OnScreen(), OnScreen::None);
    EXPECT_FALSE(capture.ContainsAny("Showing Interstitial Ad"));

    ASSERT_TRUE(StepUntilTimer(8.0f));
    Ads().ShowInter();
    EXPECT_EQ(Player().OnScreen(), OnScreen::Interstitial);
}

TEST_F(AdsTest, WithTheSamePauseAfterAnAdTheNextCollectMayShowOneAtOnce) {
    // The timer restarts at 8 after an ad and the countdown is also 8, so the next ad is due at
    // once and only has to be loaded.
    BootWithAds(1, 8, 8, 1);
    ASSERT_TRUE(StepUntilTimer(8.0f));
    Ads().ShowInter();
    ASSERT_EQ(Player().OnScreen(), OnScreen::Interstitial);
    // Nobody answers: it closes on its own after its length.
    ASSERT_TRUE(StepUntil([this] { return Player().OnScreen() == OnScreen::None; }));
    // The ad leaves the screen before its dismissal is sure to have reached the manager, so one
    // more step is taken before the timer is read.
    Step();
    EXPECT_GE(Ads().GetInterstitialTimer(), 8.0f);
    ASSERT_TRUE(StepUntil([this] { return Player().isInterstitialReady(); }));
    Ads().ShowInter();
    EXPECT_EQ(Player().OnScreen(), OnScreen::Interstitial);
}

TEST_F(AdsTest, AFinishedRewardedVideoPaysItsRequesterOnceAndRestartsTheTimer) {
    BootWithAds(1, 8, -4, 1);
    RecordingRequester requester;
    // The manager is given a plain pointer, so the requester has to live until its result has
    // arrived or the request has ended.
    Ads().ShowRewarded(&requester);
    ASSERT_EQ(Player().OnScreen(), OnScreen::Rewarded);
    EXPECT_TRUE(Ads().IsRewardedRequesterWaiting());

    ASSERT_TRUE(World().Commands().Run("ad", "finished"));
    EXPECT_TRUE(requester.results.empty()); // never inside the call that answered
    Step();
    ASSERT_EQ(requester.results.size(), 1u);
    EXPECT_EQ(requester.results[0], VQRewardedAdResult::Finished);
    EXPECT_FALSE(Ads().IsRewardedRequesterWaiting());
    EXPECT_NEAR(Ads().GetInterstitialTimer(), -4.0f, 0.05f); // a negative pause lengthens the wait
    EXPECT_EQ(FirebaseEvents("watch_rewarded").size(), 1u);
    // Further steps would bring out a second payment for the same video.
    Step(10);
    EXPECT_EQ(requester.results.size(), 1u);
}

TEST_F(AdsTest, ASkippedOrFailedRewardedVideoPaysNothingAndKeepsTheTimer) {
    struct Case {
        const char* name;
        std::function<void(Engine::World&)> answer;
    };
    const Case cases[] = {
        {"skipped", [](Engine::World& world) { world.Commands().Run("ad", "skipped"); }},
        {"failed", [](Engine::World& world) { world.Commands().Run("ad", "failed"); }},
        {"close button",
         [](Engine::World& world) { EXPECT_TRUE(world.UI().Tap(*world.GetScene().Find("AdCloseButton"))); }},
    };
    // The pause after a rewarded video is 0, so a wrongly restarted timer would fall back to about
    // zero, and the check that it has grown would fail.
    BootWithAds(1, 8, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses up a video, so the next one has to load first.
        ASSERT_TRUE(StepUntil([this] { return Player().isRewardedVideoAvailable(); }));
        RecordingRequester requester;
        Ads().ShowRewarded(&requester);
        ASSERT_EQ(Player().OnScreen(), OnScreen::Rewarded);
        Engine::GameObject* overlay = Player().overlay;
        ASSERT_TRUE(overlay && overlay->ActiveInHierarchy());
        EXPECT_EQ(Player().title->text, "REWARDED VIDEO");
        EXPECT_EQ(Player().closeLabel->text, "SKIP");
        Step();
        EXPECT_EQ(Player().countdown->text, "Reward in 10");
        const float timer = Ads().GetInterstitialTimer();

        c.answer(World());
        Step(3);
        EXPECT_TRUE(requester.results.empty());
        EXPECT_FALSE(Ads().IsRewardedRequesterWaiting());
        // The overlay is hidden and not destroyed, which is why the pointer taken before the
        // answer can still be read here.
        EXPECT_FALSE(overlay->ActiveSelf());
        EXPECT_GT(Ads().GetInterstitialTimer(), timer);
    }
    // The log covers the whole test, so one look after the loop checks the three cases together.
    EXPECT_TRUE(FirebaseEvents("watch_rewarded").empty());
}

TEST_F(AdsTest, WithoutARewardedVideoTheRequestDoesNothing) {
    // The copy comes before the edit, so that the change lands in the test's own content and not
    // in the shared files.
    UseContentCopy();
    EditContent("settings/Publisher.json", [](json& settings) { settings["AdPlayer"]["RewardedAvailable"] = false; });
    WriteStoredSave(R"({"SD":[],"FD":[],"ID":[],"BD":[],"V3D":[],"V2D":[]})");
    Boot();
    // Waits for the interstitial only, as a sign that the player is running; BootWithAds would
    // also wait for the rewarded video that is switched off here.
    ASSERT_TRUE(StepUntil([this] { return Player().isInterstitialReady(); }));
    RecordingRequester requester;
    Ads().ShowRewarded(&requester);
    EXPECT_FALSE(Ads().IsRewardedRequesterWaiting());
    Step(60);
    EXPECT_EQ(Player().OnScreen(), OnScreen::None);
    EXPECT_TRUE(requester.results.empty());
}

TEST_F(AdsTest, EveryAdShownReportsOneImpressionOfItsUnit) {
    // A countdown of 0 lets the interstitial follow the video without a wait on the timer.
    BootWithAds(1, 0, 0, 1);
    RecordingRequester requester;
    Ads().ShowRewarded(&requester);
    EXPECT_EQ(FirebaseEvents("ad_impression").size(), 1u); // the banner's; the video's comes next frame
    Step();
    // The video has to be closed before another ad can take the screen; the step after it delivers
    // the answer.
    World().Commands().Run("ad", "skipped");
    Step();
    ASSERT_TRUE(StepUntil([this] { return Player().isInterstitialReady(); }));
    Ads().ShowInter();
    Step();
    std::vector<std::string> formats;
    for (const json& report : FirebaseEvents("ad_impression"))
        formats.push_back(ImpressionFormat(report));
    // The order matters as well as the count: the banner reports first, then the ads in the order
    // they were shown.
    EXPECT_EQ(formats, (std::vector<std::string>{"banner", "rewarded_video", "interstitial"}));
    EXPECT_EQ(FirebaseEvents("custom_ad_impression").size(), 3u);
}

TEST_F(AdsTest, ThePlayerStartsWithTheKeyOfTheSettingsAndAnswersOnlyAnAdOnScreen) {
    UseContentCopy();
    EditContent("settings/Publisher.json", [](json& settings) { settings["IronSourceAppKey"] = "k-test-77"; });
    // Opened before Boot, so that the check for the key covers what is logged during start-up too.
    Engine::Log::Capture capture;
    Boot();
    ASSERT_TRUE(StepUntil([this] { return Player().IsBannerShown(); }));
    EXPECT_EQ(Player().AppKey(), "k-test-77");
    EXPECT_FALSE(capture.ContainsAny("k-test-77")) << "the application key is not written to the log";
    EXPECT_TRUE(Scene().Find("AdBanner")->ActiveSelf());
    // Only the banner is up, and it does not count as an ad on screen, so the answer is refused
    // with an error.
    EXPECT_FALSE(Player().Answer(VQRewardedAdResult::Finished));
    EXPECT_TRUE(capture.Contains("no advertisement on screen", Level::Error));
}

TEST_F(AdsTest, AnEmptyKeyLeavesAdsOff) {
    UseContentCopy();
    // The entry is removed altogether, which is handled as an empty key: one error in the log and
    // a player that never initialises.
    EditContent("settings/Publisher.json", [](json& settings) { settings.erase("IronSourceAppKey"); });
    Engine::Log::Capture capture;
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    // Well past the second or so the banner needs to appear, so its absence afterwards means
    // something.
    Step(240);
    EXPECT_TRUE(capture.Contains("\"IronSourceAppKey\" is missing or empty", Level::Error));
    EXPECT_FALSE(Player().IsInitialized());
    EXPECT_FALSE(Player().IsBannerShown());
}

// The banner is a physical size, 50 density-independent pixels (a CSS pixel in the browser),
// and its area is that many screen pixels in canvas units, whatever the canvas's scale.
TEST_F(AdsTest, BannerAreaIsFiftyDensityIndependentPixelsTall) {
    Boot();
    BannerCanvas* banner = Scene().FindObjectOfType<BannerCanvas>();
    ASSERT_NE(banner, nullptr);
    Engine::UIRect* area = banner->_rectTransform;
    ASSERT_NE(area, nullptr);
    // Kept to check that setting the banner changes the area's height and leaves its width alone.
    const float width = area->size.x;
    EXPECT_EQ(area->size.y, 0.0f);
    Step(30);
    EXPECT_EQ(area->size.y, 0.0f); // shown one second after its first frame
    EXPECT_EQ(World().UI().BottomBand(), 0.0f);
    // Together with the 30 steps before, this passes the one-second delay at 60 steps a second.
    Step(40);
    // The default 440 dpi: 137.5 pixels, to the even 138.
    EXPECT_EQ(World().UI().BottomBand(), 138.0f);
    EXPECT_NEAR(area->size.y * World().UI().CanvasScale(), 138.0f, 0.01f);

    struct Case {
        float dpi;
        float pixels;
    };
    // The height is 50 * dpi / 160 pixels, brought to a whole number: 320 dpi gives 100, and 200
    // dpi gives 62.5, which becomes 62, while the 137.5 of 440 dpi goes up to 138.
    for (const Case c : {Case{160.0f, 50.0f}, Case{320.0f, 100.0f}, Case{480.0f, 150.0f}, Case{440.0f, 138.0f},
                         Case{200.0f, 62.0f}, Case{96.0f, 30.0f}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(BannerCanvas::BannerHeightForDpi(c.dpi), c.pixels);
        auto backend = std::make_unique<Engine::DefaultInputBackend>();
        backend->SetDpi(c.dpi);
        World().GetInput().SetBackend(std::move(backend));
        Step();
        banner->Set();
        EXPECT_EQ(World().UI().BottomBand(), c.pixels);
        // The area is stored in canvas units, and the band itself can change the canvas scale, so
        // the product with the current scale is what has to match the pixels.
        EXPECT_NEAR(area->size.y * World().UI().CanvasScale(), c.pixels, 0.01f);
        EXPECT_EQ(area->size.x, width);
        // The integer version drops the fraction of the height in canvas units; it does not round.
        EXPECT_EQ(banner->CalculateBannerHeightIos(), static_cast<int>(area->size.y));
    }
    // For a density that makes no sense no particular height is asked for, only one that is finite
    // and not negative, so that it cannot spoil the layout.
    for (const float nonsense : {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::nanf("")})
        EXPECT_TRUE(std::isfinite(BannerCanvas::BannerHeightForDpi(nonsense)) &&
                    BannerCanvas::BannerHeightForDpi(nonsense) >= 0.0f);
}

// On the screens of real phones (and the desktop's), every button the player can see lies
// above the banner's band and on the screen, and the ad's label fits inside the band.
TEST_F(AdsTest, EveryButtonLiesAboveTheBannerOnEveryScreen) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    ASSERT_TRUE(StepUntil([this] { return Player().IsBannerShown(); }));
    Engine::GameObject* area = Scene().Find("BannerArea");
    ASSERT_NE(area, nullptr);
    // Looked up by its path under the banner, since a bare name such as Label could belong to
    // another object. The area and this label are found once and used across level changes, so
    // both must survive them.
    const Engine::Transform* labelTransform = Scene().Find("AdBanner")->GetTransform().Find("BannerView/Label");
    ASSERT_NE(labelTransform, nullptr);
    const Engine::GameObject* label = &labelTransform->GetGameObject();
    struct Screen {
        float width, height, dpi;
    };
    // The last row repeats the first phone's size at 96 dpi, which shrinks the band from 150 to 30
    // pixels, so the label is tested against a very thin band.
    const Screen screens[] = {{1170, 2532, 480}, {2532, 1170, 480}, {1640, 2360, 320}, {540, 960, 160},
                              {1080, 1920, 440}, {1170, 2532, 96}};
    auto check = [&](const char* what) {
        Engine::UISystem& ui = World().UI();
        const Engine::Rect band = area->GetComponent<Engine::UIRect>()->CanvasRect();
        const Engine::Rect screen = ui.Mapping().WholeScreenRect();
        EXPECT_NEAR(band.min.y, screen.min.y, 0.01f) << what << ": the band lies along the bottom edge";
        EXPECT_NEAR(band.Size().y * ui.CanvasScale(), ui.BottomBand(), 0.01f) << what;
        int buttons = 0;
        for (const Engine::UIDrawItem& item : ui.CollectDrawables()) {
            // Leaves out what the player cannot see or press: drawables without a button, those
            // faded to almost nothing, and those shrunk to no width.
            if (!item.button || item.alpha < 0.05f || item.rect.Size().x <= 0.0f) continue;
            ++buttons;
            EXPECT_GE(item.rect.min.y, band.max.y - 0.01f) << what << ": " << item.object->Name() << " under the banner";
            EXPECT_TRUE(item.rect.min.x >= screen.min.x - 0.01f && item.rect.max.x <= screen.max.x + 0.01f &&
                        item.rect.max.y <= screen.max.y + 0.01f)
                << what << ": " << item.object->Name() << " off the screen";
        }
        // Without this the check would pass on a screen where the loop found no buttons at all.
        EXPECT_GT(buttons, 0) << what;
        const Engine::Text* text = label->GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr);
        // Font size and band height are both in canvas units here, so they compare directly
        // whatever the screen.
        EXPECT_LE(text->fontSize, band.Size().y) << what << ": the banner's label fits its band";
    };
    for (const Screen& screen : screens) {
        const std::string name = fmt::format("{}x{} at {} dpi", screen.width, screen.height, screen.dpi);
        SCOPED_TRACE(name);
        auto backend = std::make_unique<Engine::DefaultInputBackend>();
        backend->SetScreenSize({screen.width, screen.height});
        backend->SetDpi(screen.dpi);
        World().GetInput().SetBackend(std::move(backend));
        // Gives the game frames to lay itself out for the new screen before anything is measured.
        Step(2);
        check("the start screen");
        ASSERT_TRUE(World().Commands().Run("win", ""));
        // The panel needs time to come in; measured too early its buttons could still be faded or
        // on the move. The 120 steps after the next level has started serve the same end for the
        // next screen's first check.
        Step(90);
        check("the win panel");
        ASSERT_TRUE(World().Commands().Run("next", ""));
        ASSERT_TRUE(StepUntilPlaying());
        Step(120);
    }
}

} // namespace
