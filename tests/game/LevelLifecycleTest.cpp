// The level lifecycle (which asset, the two saved numbers, replacing the instance, win and
// fail) and the start-up of a level instance, in the real game.
#include "support/GameFixture.h"

#include "core/level/InGameLoaderManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/level/Level.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/items/LevelIndicatorTextUIItem.h"
#include "ui/panels/CoreInGamePanel.h"
#include "ui/panels/DamagedFilesPanel.h"
#include "ui/panels/FailPanel.h"
#include "engine/camera/CameraBrain.h"
#include "engine/platform/AssetStore.h"
#include "engine/platform/StoreReview.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "levelgen/GeneratedLevels.h"
#include "engine/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace Zalt::Core;
using Zalt::InGame::InGameLoaderManager;
using Zalt::InGame::InGameReadyToPlayManager;
using Engine::Log::Level;
using State = GameManager::LifecycleState;
using nlohmann::json;

namespace {

// Boots the game with a chosen remote config and drives levels by calling win and fail directly
// instead of playing them. Win(true, 0) ends the level; Win(false, 0) leaves the win panel, stores
// the next numbers and asks for the next asset, and stepping then builds the new instance. Tests
// wait until the state is Playing and the loading screen is closed, then compare the save, the
// instance, the panels and the log. Config and a prepared save are written before the boot.
// LevelOrder returns JSON as text, because the config holds this value as a string.
json LevelOrder(const std::string& order, const std::string& afterFinish) {
    const json entry = {{"Version", "1.8"}, {"LvlOrder", order}, {"LvlOrderAfterFinish", afterFinish}};
    return json{{"LevelOrder", json::array({entry})}}.dump();
}

// Compared as a whole with the loader's list of finished routines, so a routine added, removed or
// moved has to be changed here too. The ready step has to stay last: the start-up test takes
// size() - 1 as the point up to which blends are off.
const std::vector<std::string_view> cLevelStartUpOrder = {
    "InGameMoneyManager",     "InGameTutorialManager", "InGameTouchManager",        "InGameWeldManager",
    "InGameCharacterManager", "InGameUIManager",       "InGameClampManager",        "InGameCollectMoneyManager",
    "InGameCameraManagers",   "InGameGateManager",     "InGameShowTextManager",     "InGameFinalManager",
    "InGameReadyToPlayManager"};

// Reports each time its object is shown or hidden.
class ActiveProbe : public Engine::Component {
public:
    std::function<void(bool)> onChange;

protected:
    void OnEnable() override {
        // The callback is set only after the component has been added, so it can still be empty
        // when this runs.
        if (onChange) onChange(true);
    }
    void OnDisable() override {
        if (onChange) onChange(false);
    }
};

class LevelLifecycleTest : public TestSupport::GameFixture {
protected:
    // The order is put among the caller's other settings, replacing a LevelOrder2 already there,
    // and written before Boot so the game starts with it. The settings come by value, so the
    // caller's object stays as it was.
    void BootWithOrder(const std::string& order, const std::string& afterFinish, json more = json::object()) {
        more["LevelOrder2"] = LevelOrder(order, afterFinish);
        WriteRemoteConfig(more);
        Boot();
    }
    UIManager& UI() { return *Service<UIManager>(); }
    template <class T> bool IsOpen() { return UI().FindPanel<T>()->IsPanelOpen(); }
    std::string Indicator() { return UI().FindItem<CoreInGamePanel, LevelIndicatorTextUIItem>()->_moneyText->text; }
    Engine::GameObject& Instance() { return *Game().GetCurrentLevelInstance(); }
    size_t LevelInstances() {
        std::vector<Zalt::InGame::Level*> containers;
        Scene().FindObjectsOfType(containers, true);
        return containers.size();
    }
    // Reads the stored save text and not the game's data in memory, so a match proves the number
    // was written. A missing key fails the test and gives -1, which lets the test run on.
    int StoredInt(const std::string& key) {
        const json stored = json::parse(StoredSave());
        for (const auto& entry : stored["ID"])
            if (entry["K"] == key) return entry["V"].get<int>();
        ADD_FAILURE() << "no stored " << key;
        return -1;
    }
    // Steps to the next level's play, checking at every frame end that at most one level
    // instance is left.
    bool StepUntilPlayingWithOneInstance() {
        return StepUntil([this] {
            EXPECT_LE(LevelInstances(), 1u) << "two level instances after the end of a frame";
            return Game().GetLifecycleState() == State::Playing && !Service<LoadingManager>()->IsOpen();
        });
    }
    // Null while there is no level or the service is not registered yet, so it can be asked on
    // every frame of a start-up.
    template <class T> T* LevelService() {
        Zalt::InGame::Level* container = Game().GetLevelContainer();
        return container && container->ContainsKey<T>() ? container->Get<T>() : nullptr;
    }
};

// Past the order, from 31 on, a level is generated under its own number with the remote seed and
// shows its name; switched off, the after-finish list loops as before; a short order still loops
// its designed levels up to 30.
TEST_F(LevelLifecycleTest, PastTheOrderLevelsAreGeneratedUnderTheirOwnNumberAndShowTheirName) {
    // The expected name is worked out here from the content's curve and themes; the seed has to
    // match the 5 in the config below, or the names could differ.
    Zalt::LevelGen::LevelGenerator generator;
    std::string error;
    const std::string content = WELDRUN_CONTENT_DIR;
    ASSERT_TRUE(generator.Load(content + "/levelgen/Curve.json", content + "/levelgen/Themes.json", error)) << error;
    generator.settings.seed = 5;
    const std::string name47 = Zalt::LevelGen::GeneratedDesign(47, generator.curve, generator.settings).name;
    ASSERT_FALSE(name47.empty());
    // The looped assets follow from (level - order length - 1) modulo the length of the
    // after-finish list. With "1,2" and "3,4", level 47 gives 44 mod 2 = 0, asset 3, and level 6
    // gives 3 mod 2 = 1, asset 4. Level 6 loops even with generation on, because it is below 31.
    const struct {
        const char* what;
        bool enable;
        int from;
        int expectedAsset;
        std::string expectedLabel;
    } cases[] = {
        {"generated", true, 46, 47, "LVL 47 \u00b7 " + name47},
        {"switched off: the loop", false, 46, 3, "LVL 47 \u00b7 BEND AND WALL"},
        {"a short order loops below 31", true, 5, 4, "LVL 6 \u00b7 SPLIT ROAD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shutdown();
        BootWithOrder("1,2", "3,4",
                      {{"GeneratedLevels", json({{"Enable", c.enable}, {"Seed", 5}, {"Steepness", 1.0}}).dump()}});
        ASSERT_TRUE(StepUntilPlaying());
        Data().SetLevel(c.from);
        Game().Win(true, 0);
        Game().Win(false, 0);
        ASSERT_TRUE(StepUntilPlayingWithOneInstance());
        EXPECT_EQ(Data().GetLevelName(), c.expectedAsset);
        EXPECT_EQ(Instance().Name(), "Level" + std::to_string(c.expectedAsset));
        EXPECT_EQ(Indicator(), c.expectedLabel);
    }
}

// The order starts with asset 5, so the level number and the asset number differ and cannot be
// mixed up unnoticed in the save, the label or the dump.
TEST_F(LevelLifecycleTest, FirstLaunchLoadsTheFirstAssetOfTheOrderAsLevelOne) {
    BootWithOrder("5,1,2", "4,3");
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Data().GetLevel(), 1);
    EXPECT_EQ(Data().GetLevelName(), 5);
    EXPECT_EQ(Game().GetCurrentLevelNumber(), 1);
    EXPECT_EQ(Instance().Name(), "Level5");
    EXPECT_EQ(Indicator(), "LVL 1 \u00b7 DOUBLE S"); // level asset 5, with its name
    EXPECT_EQ(LevelInstances(), 1u);

    const json dump = World().Dump().Build();
    EXPECT_EQ(dump["level"]["level"], 1);
    EXPECT_EQ(dump["level"]["asset"], 5);
    EXPECT_EQ(dump["level"]["state"], "Playing");
    EXPECT_EQ(dump["loadingScreen"], false);
    EXPECT_EQ(dump["save"]["int"]["LevelName"], 5);
}

TEST_F(LevelLifecycleTest, LeavingTheWinPanelStoresTheNextNumbersBeforeAskingForTheNextAsset) {
    BootWithOrder("5,1,2", "4,3");
    ASSERT_TRUE(StepUntilPlaying());
    const int expectedAssets[] = {5, 1, 2, 4, 3, 4, 3}; // levels 1..7: past the main order the list cycles
    for (int level = 2; level <= 7; ++level) {
        SCOPED_TRACE("to level " + std::to_string(level));
        Game().Win(true, 0);
        EXPECT_EQ(Game().GetLifecycleState(), State::Won);
        EXPECT_FALSE(Game().GetPlayable());
        // The win panel hands over at once (to an end offer, the chest or the ending upgrade view)
        // and shows itself when that is done.
        EXPECT_FALSE(IsOpen<WinPanel>());
        if (level == 2) {
            EXPECT_TRUE(IsOpen<UpgradeUIPanelForBegining>()) << "the first level has no end offer or box";
        }
        EXPECT_FALSE(IsOpen<CoreInGamePanel>());

        // Taken before the win panel is left, as the current instance may change with it. The old
        // object is only marked for destruction until a frame is stepped, so it can still be asked
        // below.
        Engine::GameObject& previous = Instance();
        Game().Win(false, 0);
        // The request is out now; both numbers are stored already and the old level is on its way out.
        EXPECT_EQ(World().Assets().PendingCount(), 1u);
        EXPECT_EQ(StoredInt("Level"), level);
        EXPECT_EQ(StoredInt("LevelName"), expectedAssets[level - 1]);
        EXPECT_TRUE(previous.IsDestroyPending());
        // Only the number is shown while the asset is on its way; the name joins it once the level
        // is loaded.
        EXPECT_EQ(Indicator(), "LVL " + std::to_string(level));
        EXPECT_FALSE(IsOpen<WinPanel>());
        EXPECT_TRUE(IsOpen<CoreInGamePanel>());

        ASSERT_TRUE(StepUntilPlayingWithOneInstance());
        EXPECT_EQ(Instance().Name(), "Level" + std::to_string(expectedAssets[level - 1]));
        EXPECT_EQ(Data().GetLevel(), level);
    }
}

// Goes to level 2 first, so a retry that fell back to the first level or moved on to the third
// would show.
TEST_F(LevelLifecycleTest, RetryFromTheFailPanelKeepsTheLevelAndBuildsAFreshInstance) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    Game().Win(true, 0);
    Game().Win(false, 0);
    ASSERT_TRUE(StepUntilPlaying());
    const int level = Data().GetLevel();
    const int asset = Data().GetLevelName();
    ASSERT_EQ(level, 2);

    Game().Fail(true);
    EXPECT_EQ(Game().GetLifecycleState(), State::Failed);
    EXPECT_TRUE(IsOpen<FailPanel>());
    EXPECT_FALSE(IsOpen<CoreInGamePanel>());
    Step();

    Engine::GameObject& previous = Instance();
    // Copied now because the old object is gone after the stepping below and must not be read
    // then. A new instance of the same asset has the same name, so the index is what tells them
    // apart.
    const uint64_t previousIndex = previous.CreationIndex();
    Engine::GameObject* retry = Scene().Find("RetryButton");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(World().UI().Tap(*retry)) << "the retry button cannot be tapped";
    EXPECT_TRUE(previous.IsDestroyPending());
    EXPECT_EQ(World().Assets().PendingCount(), 1u);
    EXPECT_EQ(StoredInt("Level"), level);
    EXPECT_EQ(StoredInt("LevelName"), asset);
    EXPECT_FALSE(IsOpen<FailPanel>());
    EXPECT_TRUE(IsOpen<CoreInGamePanel>());

    ASSERT_TRUE(StepUntilPlayingWithOneInstance());
    EXPECT_NE(Instance().CreationIndex(), previousIndex) << "retry must build a fresh instance";
    EXPECT_EQ(Instance().Name(), "Level" + std::to_string(asset));
    EXPECT_EQ(Data().GetLevel(), level);
    EXPECT_EQ(Indicator(), "LVL 2 \u00b7 NARROW BAY");
}

TEST_F(LevelLifecycleTest, TheKeyOfAssetTwelveIsPrefixDigitsAndSuffix) {
    BootWithOrder("12", "12");
    Engine::Template level;
    std::string error;
    ASSERT_TRUE(World().Assets().LoadTemplate("Assets/Levels/1.prefab", level, error)) << error;
    // Asset 12 borrows level 1's template under the key the game has to build. It is registered
    // before the stepping, during which the level is asked for; a key with no asset behind it
    // would show up as an error in the log.
    World().Assets().RegisterTemplate("Assets/Levels/12.prefab", level); // no content file has this number
    Engine::Log::Capture log;
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u) << "the level was asked for under another key";
    EXPECT_EQ(Data().GetLevelName(), 12);
    EXPECT_NE(Game().GetCurrentLevelInstance(), nullptr);
}

struct BrokenLevelCase {
    const char* name;
    std::function<void(const std::filesystem::path& levelFile)> breakIt;
    const char* alsoNamed; // besides the file, the error names this
};

TEST_F(LevelLifecycleTest, ALevelAssetThatCannotBeBuiltIsReplacedInsteadOfHangingBehindTheLoadingScreen) {
    // Turns a change of the parsed level into a change of its file: read, edit, write back. The
    // file stays valid JSON, so these cases get past the parser and fail on what the level
    // contains. The returned function holds its own copy of the edit and can outlive the argument.
    auto editLevel = [](const std::function<void(json&)>& edit) {
        return [edit](const std::filesystem::path& file) {
            json level = json::parse(TestSupport::ReadTextFile(file));
            edit(level);
            TestSupport::WriteTextFile(file, level.dump());
        };
    };
    const BrokenLevelCase cases[] = {
        {"missing file", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, ""},
        {"not JSON", [](const std::filesystem::path& file) { TestSupport::WriteTextFile(file, "{\"name\": "); }, ""},
        {"unknown component", editLevel([](json& level) { level["components"].push_back({{"type", "NoSuchComponent"}}); }),
         "NoSuchComponent"},
        {"unknown field", editLevel([](json& level) { level["components"][0]["noSuchField"] = 1; }), "noSuchField"},
    };
    for (const BrokenLevelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Shutdown();
        // The copy has to come before the damage, which would otherwise hit the original content
        // files.
        UseContentCopy();
        c.breakIt(ContentPath() / "levels" / "3.json");
        Engine::Log::Capture log;
        BootWithOrder("3", "2");
        ASSERT_TRUE(StepUntilPlaying()) << "stuck behind the loading screen";
        ASSERT_NE(Game().GetCurrentLevelInstance(), nullptr);
        EXPECT_NE(Instance().Name(), "Level3");
        // One single error line has to name both the file and the bad part; two lines with half
        // each do not count.
        bool named = false;
        for (const auto& line : log.Lines())
            named |= line.level == Engine::Log::Level::Error && line.text.find("3.json") != std::string::npos &&
                     line.text.find(c.alsoNamed) != std::string::npos;
        EXPECT_TRUE(named) << "no error names the level file" << (*c.alsoNamed ? " and the bad part" : "");
    }
}

TEST_F(LevelLifecycleTest, LevelStartUpRunsThirteenRoutinesUnderTheLoadingScreenAndClosesItOnce) {
    Boot();
    // What was true at the moment the screen went down; reading it after the frame could show a
    // state reached only later.
    struct Closing {
        bool ready;
        bool loaderFinished;
        size_t routines;
        float blend;
    };
    std::vector<std::string> events;
    std::vector<Closing> closings;
    auto& probe = Service<LoadingManager>()->_canvas->AddComponent<ActiveProbe>();
    // Runs inside the hide call itself. Without a level or its services the values stay false and
    // 0, which the checks after the start then reject.
    probe.onChange = [&](bool shown) {
        events.push_back(shown ? "shown" : "hidden");
        if (shown) return;
        auto* ready = LevelService<InGameReadyToPlayManager>();
        auto* loader = LevelService<InGameLoaderManager>();
        closings.push_back({ready && ready->IsReady, loader && loader->GetInGameLoadingFinish(),
                            loader ? loader->Initialized().size() : 0, World().Cameras().DefaultBlendTime()});
    };
    // Runs one level start, checking every frame end while the in-level loader works.
    auto startLevel = [&] {
        int workingFrames = 0;
        const bool played = StepUntil([&] {
            // From the first finished routine on, the loader has put the screen up and switched
            // blends off; the ready step (the 13th) switches them on again.
            auto* loader = LevelService<InGameLoaderManager>();
            const size_t finished = loader ? loader->Initialized().size() : 0;
            if (loader && !loader->GetInGameLoadingFinish()) {
                auto* ready = LevelService<InGameReadyToPlayManager>();
                EXPECT_TRUE(ready && !ready->IsReady);
                EXPECT_NE(Game().GetLifecycleState(), State::Playing);
                if (finished >= 1) {
                    EXPECT_TRUE(Service<LoadingManager>()->IsOpen()) << "the level starts in view";
                }
                // Covers frames with 1 to 11 of the 13 routines done. With 12 done the ready step
                // is next and may already have set the blend time back, so that frame is left out.
                if (finished >= 1 && finished < cLevelStartUpOrder.size() - 1) {
                    ++workingFrames;
                    EXPECT_EQ(World().Cameras().DefaultBlendTime(), 0.0f) << "camera changes cut during start-up";
                }
            }
            return Game().GetLifecycleState() == State::Playing && !Service<LoadingManager>()->IsOpen();
        });
        EXPECT_TRUE(played);
        // Guards the checks above: had the start-up fitted into one frame, the blend check would
        // never have run.
        EXPECT_GT(workingFrames, 0);
        ASSERT_NE(LevelService<InGameLoaderManager>(), nullptr);
        EXPECT_EQ(LevelService<InGameLoaderManager>()->Initialized(), cLevelStartUpOrder);
        EXPECT_TRUE(LevelService<InGameLoaderManager>()->GetInGameLoadingFinish());
        EXPECT_TRUE(LevelService<InGameReadyToPlayManager>()->IsReady);
        EXPECT_EQ(World().Cameras().DefaultBlendTime(), 1.0f);
        ASSERT_EQ(closings.size(), 1u);
        EXPECT_TRUE(closings[0].ready) << "the screen closed before the level was ready";
        EXPECT_TRUE(closings[0].loaderFinished);
        EXPECT_EQ(closings[0].routines, cLevelStartUpOrder.size());
        EXPECT_EQ(closings[0].blend, 1.0f);
        // The ready step's panels: the overlay and, with no start offer shown, the start panel.
        EXPECT_TRUE(IsOpen<CoreInGamePanel>());
        EXPECT_TRUE(IsOpen<UpgradeUIPanelForBegining>());
        EXPECT_FALSE(IsOpen<UpgradeUIPanelForEnding>());
    };

    startLevel(); // the first level: the screen has been up since start-up
    // The probe was added after the boot, with the screen already up, so no showing is recorded.
    EXPECT_EQ(events, std::vector<std::string>{"hidden"});

    Game().Win(true, 0);
    Game().Win(false, 0);
    events.clear();
    closings.clear();
    startLevel(); // a later level: its loader puts the screen up and takes it down once
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"}));
    Step(30);
    EXPECT_EQ(events.size(), 2u) << "the screen changed again after the level was ready";
}

TEST_F(LevelLifecycleTest, TheReviewPromptIsAskedForOnRateUsLevelsOnly) {
    BootWithOrder("1,2,3", "4", {{"RateUs", json{{"RateUsLevel", "2"}}.dump()}});
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(World().GetStoreReview().RequestCount(), 0u);
    // The count is a running total: reaching level 2 makes it 1, and at level 3 it stays at 1, so
    // no second prompt was asked for.
    for (const size_t expected : {1u, 1u}) { // levels 2 and 3
        Game().Win(true, 0);
        Game().Win(false, 0);
        ASSERT_TRUE(StepUntilPlaying());
        EXPECT_EQ(World().GetStoreReview().RequestCount(), expected) << "at level " << Data().GetLevel();
    }
}

TEST_F(LevelLifecycleTest, WhenTheFallbackLevelIsDamagedTooAnErrorPanelOffersARetryAndTheSaveStays) {
    UseContentCopy();
    const std::filesystem::path level1 = ContentPath() / "levels" / "1.json";
    // Kept so that the same file can be mended later, while the game is still running.
    const std::string good = TestSupport::ReadTextFile(level1);
    // Both lists name only asset 1, so with this one file cut off there is neither the wanted
    // level nor a replacement.
    TestSupport::WriteTextFile(level1, "{\"name\": \"Level1\", \"children\": [");
    const std::string save = R"({"SD":[],"FD":[],"ID":[{"K":"Level","V":1},{"K":"Money","V":75}],"BD":[],"V3D":[],"V2D":[]})";
    WriteStoredSave(save);
    BootWithOrder("1", "1");
    ASSERT_TRUE(StepUntil([this] { return IsOpen<DamagedFilesPanel>(); })) << "the player was left on the loading screen";
    EXPECT_EQ(Game().GetCurrentLevelInstance(), nullptr);
    const json stored = json::parse(StoredSave());
    EXPECT_EQ(stored["ID"][0], json::parse(save)["ID"][0]) << "the level is kept";
    EXPECT_NE(StoredSave().find(R"({"K":"Money","V":75})"), std::string::npos) << "and the money";

    TestSupport::WriteTextFile(level1, good); // the files mended (a reinstall)
    // The retry has to read the file again within the same run; there is no new boot, and the
    // money must still be there afterwards.
    UI().FindPanel<DamagedFilesPanel>()->OnClickRetry();
    EXPECT_FALSE(IsOpen<DamagedFilesPanel>());
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Data().GetValue<int>("Money"), 75);
}

} // namespace

// The browser page and the debug tools read the state dump at any moment, start-up included: a
// dump taken before the services are ready shows less, and says nothing is wrong.
TEST_F(LevelLifecycleTest, AStateDumpTakenOnEveryFrameOfStartUpLogsNoError) {
    Engine::Log::Capture log;
    Boot();
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] {
        // The dump is thrown away: building it is the test, and the log shows whether it
        // complained. This runs inside the condition, once for each check StepUntil makes.
        World().Dump().Build();
        ++frames;
        return Game().GetLifecycleState() == State::Playing && !Service<LoadingManager>()->IsOpen();
    }));
    // Makes sure dumps were taken during start-up and not just once at its end.
    EXPECT_GT(frames, 2);
    for (const Engine::Log::Line& line : log.Lines()) EXPECT_NE(line.level, Engine::Log::Level::Error) << line.text;
}

TEST_F(LevelLifecycleTest, ThePlayedLevelAndTheNextOneAreReadAheadSoALevelChangeReadsNoFile) {
    BootWithOrder("5,1,2", "4,3");
    ASSERT_TRUE(StepUntilPlaying());
    const auto readAhead = [this](int asset) {
        return World().Assets().IsPrefetched("Assets/Levels/" + std::to_string(asset) + ".prefab");
    };
    EXPECT_TRUE(readAhead(5)) << "the first level, during start-up";
    EXPECT_TRUE(readAhead(1)) << "level 2, while level 1 plays";
    Game().Win(true, 0);
    Game().Win(false, 0);
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(Instance().Name(), "Level1");
    EXPECT_TRUE(readAhead(1)) << "kept for a retry";
    EXPECT_TRUE(readAhead(2)) << "level 3";
    // Of the assets checked, only the played level and the next are kept: after the change these
    // are 1 and 2, so 5 has been let go.
    EXPECT_FALSE(readAhead(5));
}
