// The service registry, the start-up sequence and the loading screen, in the real main scene.
#include "support/GameFixture.h"

#include "core/debug/DebugManager.h"
#include "core/pools/PoolManager.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/analytics/FirebaseManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferGenerateManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/offers/OfferSaveSystemManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "progression/chest/ChestManager.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/weldbar/WeldBarManager.h"
#include "progression/win/ClaimManager.h"
#include "ui/framework/UIManager.h"
#include "engine/platform/AssetStore.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

using namespace Zalt::Core;
using Engine::Log::Level;
using State = GameManager::LifecycleState;

namespace {

// A service class that the main scene does not have.
class UnregisteredService : public Service {
public:
    // The missing-key test matches this name literally in the logged error, so the two must change
    // together.
    ZALT_CLASS_NAME(UnregisteredService)
    Engine::Routine Initialize() override { co_return; }
};

// The loader's finished list is compared with this one element by element, so a missing, extra or
// swapped name fails. It holds 26 names against the 28 classes of the registry test: LoaderManager
// and OfferGenerateManager are registered but have no entry here.
const std::vector<std::string_view> cStartUpOrder = {
    "LoadingManager",    "DataManager",        "RemoteConfigManager",    "DebugManager",
    "AnalyticManager",   "UIManager",          "HapticManager",          "SoundManager",
    "MoneyManager",      "PoolManager",        "TutorialManager",        "GameManager",
    "ClaimManager",      "SpecialOfferManager", "OfferManager",          "WeldBallManager",
    "UpgradeManager",    "FinalFlagManager",   "AdjustManager",          "ChestManager",
    "WeldBarManager",    "FirebaseManager",    "OfferSaveSystemManager", "OfferDataSetManager",
    "ADManager",         "ShopManager"};

// There is no SetUp here: each test calls Boot itself and then steps only as far as it needs, so
// it can watch start-up as it happens.
class StartUpTest : public TestSupport::GameFixture {
protected:
    // Each core service is one component of the main scene and is the one the registry returns.
    template <class... T> void ExpectEachRegisteredOnce() {
        (ExpectRegisteredOnce<T>(), ...);
    }
    // A fatal assertion leaves only this function, so a class that is absent or doubled is
    // reported and the fold still checks the rest. It also keeps front() from being called on an
    // empty list.
    template <class T> void ExpectRegisteredOnce() {
        std::vector<T*> found;
        Scene().FindObjectsOfType<T>(found, true);
        ASSERT_EQ(found.size(), 1u) << T::StaticClassName();
        EXPECT_EQ(Service<T>(), found.front()) << T::StaticClassName();
    }

    // Usable only after Boot, because the service and its text pointer are dereferenced directly.
    Engine::Text& LoadingLabel() { return *Service<LoadingManager>()->_loadingText; }
};

TEST_F(StartUpTest, EveryCoreServiceIsInTheMainSceneOnceAndRegisteredUnderItsClassName) {
    // This test steps no frame afterwards, so registration must be complete when Boot returns.
    Boot();
    ExpectEachRegisteredOnce<LoaderManager, LoadingManager, DataManager, RemoteConfigManager, DebugManager,
                             AnalyticManager, UIManager, HapticManager, SoundManager, MoneyManager, PoolManager,
                             TutorialManager, GameManager, ClaimManager, SpecialOfferManager, OfferManager,
                             OfferGenerateManager, WeldBallManager, UpgradeManager, FinalFlagManager, AdjustManager,
                             ChestManager, WeldBarManager, FirebaseManager, OfferSaveSystemManager,
                             OfferDataSetManager, ADManager, ShopManager>();
}

TEST_F(StartUpTest, RunsTheTwentySixRoutinesInOrderAndAsksForTheFirstLevelOnlyAfterAll) {
    Boot();
    const LoaderManager& loader = *Service<LoaderManager>();
    size_t frames = 0;
    // The predicate is both stop condition and observer: its expectations run at every check, so a
    // level asked for too early is caught while it happens.
    const bool asked = StepUntil([&] {
        ++frames;
        // With 25 names in the list a request is still an error. At 26 the checks stop, because
        // the last routine and the request may fall into the same frame.
        if (loader.Initialized().size() < cStartUpOrder.size()) {
            EXPECT_EQ(Game().GetLifecycleState(), State::NoLevel)
                << "a level was asked for after only " << loader.Initialized().size() << " start-up routines";
            EXPECT_EQ(World().Assets().PendingCount(), 0u);
            EXPECT_EQ(Game().GetLevelContainer(), nullptr);
        }
        return Game().GetLifecycleState() != State::NoLevel;
    });
    ASSERT_TRUE(asked) << "start-up never asked for a level";
    EXPECT_GT(frames, 2u) << "the routines should span frames, one after the other";
    EXPECT_EQ(loader.Initialized(), cStartUpOrder);
    EXPECT_TRUE(loader.Finished());
    EXPECT_EQ(World().Tweens().TweenCapacity(), 500u);
    EXPECT_EQ(World().Tweens().SequenceCapacity(), 500u);
    // Stepping on until play begins gives a repeated start-up the chance to show: names added a
    // second time would take the count past 26.
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(loader.Initialized().size(), cStartUpOrder.size()) << "start-up runs once per launch";
}

TEST_F(StartUpTest, ASecondObjectOfARegisteredClassIsRefusedAndLookupsKeepTheFirst) {
    Boot();
    ASSERT_TRUE(StepUntilStarted());
    DataManager* first = Service<DataManager>();
    // Capturing begins after start-up, so the matched error must come from adding the second
    // object.
    Engine::Log::Capture log;
    Scene().CreateObject("SecondDataManager").AddComponent<DataManager>();
    EXPECT_TRUE(log.Contains("failed to register DataManager", Level::Error));
    EXPECT_EQ(Service<DataManager>(), first);
    EXPECT_EQ(Data().GetLevel(), 1) << "the first store still answers";
}

TEST_F(StartUpTest, LookingUpAClassThatWasNeverRegisteredLogsAndGivesNone) {
    Boot();
    Engine::Log::Capture log;
    EXPECT_EQ(Service<UnregisteredService>(), nullptr);
    EXPECT_TRUE(log.Contains("key not found: 'UnregisteredService'", Level::Error));
}

TEST_F(StartUpTest, LoadingScreenCoversStartUpUntilTheFirstLevelIsReady) {
    Boot();
    LoadingManager& loading = *Service<LoadingManager>();
    // This wait has to come first: a screen that is not open yet would satisfy the next wait at
    // once, and that wait would prove nothing.
    ASSERT_TRUE(StepUntil([&] { return loading.IsOpen(); }));
    EXPECT_TRUE(loading._canvas->ActiveInHierarchy());
    ASSERT_TRUE(StepUntil([&] {
        // Openness is tested before the state, so Playing is allowed in the frame that closes the
        // screen but fails in each frame that still shows it.
        if (!loading.IsOpen()) return true;
        EXPECT_NE(Game().GetLifecycleState(), State::Playing) << "playing behind the loading screen";
        return false;
    }));
    EXPECT_EQ(Game().GetLifecycleState(), State::Playing);
    EXPECT_FALSE(loading._canvas->ActiveInHierarchy());
}

TEST_F(StartUpTest, LoadingTextShowsOneToFourDotsForATenthOfASecondEach) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    LoadingManager& loading = *Service<LoadingManager>();
    loading.OpenLoadingUI();
    EXPECT_TRUE(loading._canvas->ActiveInHierarchy());

    // The shown text, one run per change, with the game time it stayed up.
    std::vector<std::pair<std::string, double>> runs{{LoadingLabel().text, 0.0}};
    // At 60 frames a second, 90 frames are 1.5 s, room for about 15 texts of 0.1 s each.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        // An unchanged text lengthens the current run; a new one opens a run that already owns
        // this frame. The first run starts at zero because its text was read before any step.
        if (LoadingLabel().text == runs.back().first)
            runs.back().second += cFrameTime;
        else
            runs.push_back({LoadingLabel().text, cFrameTime});
    }
    // Nine runs are two full cycles of four and the start of a third, so the wrap from four dots
    // back to one is seen twice.
    ASSERT_GE(runs.size(), 9u);
    const char* cycle[] = {"Loading.", "Loading..", "Loading...", "Loading...."};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, cycle[i % 4]) << "run " << i;
        // The last run is left out because the end of the loop may cut it short.
        if (i + 1 < runs.size()) {
            // The ideal is 6 frames; one frame of tolerance accepts 5 to 7, and the tiny extra
            // absorbs rounding in the summed times.
            EXPECT_NEAR(runs[i].second, 0.1, cFrameTime + 1e-6) << "run " << i;
        }
    }
}

TEST_F(StartUpTest, OpeningTheLoadingScreenTwiceRestartsNothing) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    LoadingManager& loading = *Service<LoadingManager>();
    loading.OpenLoadingUI();
    // Three dots is mid-cycle, due after about 0.2 s, so a restart to one dot could not be
    // mistaken for normal progress. The limit of 30 frames is half a second.
    ASSERT_TRUE(StepUntil([&] { return LoadingLabel().text == "Loading..."; }, 30));
    loading.OpenLoadingUI();
    EXPECT_EQ(LoadingLabel().text, "Loading...");
    ASSERT_TRUE(StepUntil([&] { return LoadingLabel().text != "Loading..."; }, 30));
    EXPECT_EQ(LoadingLabel().text, "Loading....") << "the second call restarted the animation";
}

TEST_F(StartUpTest, ClosingAClosedLoadingScreenLeavesItClosed) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    LoadingManager& loading = *Service<LoadingManager>();
    Engine::Log::Capture log;
    loading.CloseLoadingScene();
    // Twelve frames, about 0.2 s, let a delayed effect of the needless close show itself before
    // the checks.
    Step(12);
    EXPECT_FALSE(loading.IsOpen());
    EXPECT_FALSE(loading._canvas->ActiveInHierarchy());
    EXPECT_EQ(log.Count(Level::Error), 0u);

    loading.OpenLoadingUI(); // and it opens afresh afterwards
    EXPECT_TRUE(loading.IsOpen());
    // Read without a step in between: opening itself must put the text back to one dot, wherever
    // the earlier cycle stopped.
    EXPECT_EQ(LoadingLabel().text, "Loading.");
    loading.CloseLoadingScene();
    loading.CloseLoadingScene();
    Step();
    EXPECT_FALSE(loading.IsOpen());
}

} // namespace
