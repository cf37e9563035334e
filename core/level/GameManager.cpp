/*
 * Runs the life of a level: choosing its number and asset, loading it, opening it, and ending it
 * as won or failed. CreateNewLevel fixes the number and starts the load, RequestLevelAsset asks
 * the asset store for the prefab, and LoadAssetAsyncCompleted either opens the instance or falls
 * back to another asset. MarkLevelReady then declares it playing and prefetches the next one,
 * until Win or Fail ends the run and later calls CreateNewLevel again. Initialize must have run
 * before any of this, since it fetches the service pointers that the rest relies on. Update
 * separately turns pause requests into time scale and volume.
 */
#include "core/level/GameManager.h"

#include "core/debug/DebugManager.h"
#include "core/save/DataManager.h"
#include "core/save/SavedRanges.h"
#include "core/services/MainServices.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/remote/LevelOrderLists.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/panels/CoreInGamePanel.h"
#include "ui/panels/DamagedFilesPanel.h"
#include "ui/panels/FailPanel.h"
#include "ui/items/LevelIndicatorTextUIItem.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/Scene.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <fmt/format.h>

namespace Zalt::Core {
namespace {

// No default case, so a compiler that checks enum switches can point out a state added later; "?"
// covers a value outside the enum.
const char* StateName(GameManager::LifecycleState state) {
    switch (state) {
    case GameManager::LifecycleState::NoLevel: return "NoLevel";
    case GameManager::LifecycleState::Loading: return "Loading";
    case GameManager::LifecycleState::Starting: return "Starting";
    case GameManager::LifecycleState::Playing: return "Playing";
    case GameManager::LifecycleState::Won: return "Won";
    case GameManager::LifecycleState::Failed: return "Failed";
    }
    return "?";
}

} // namespace

void GameManager::Awake() {
    Service::Awake();
    CameraBrain = &GetWorld().Cameras();
    // Read here because Initialize already applies FrameRate from these settings.
    _settingsRead = GeneralGameSettings::Load(GetWorld().Desc().contentFolder / settingsFile, _generalGameSettings);
    // The lambda runs when a dump is made, not now, so it reports the state of that moment. That
    // can be before the save is loaded, hence the 0 for the asset.
    GetWorld().Dump().AddSection("level", [this] {
        nlohmann::json section;
        section["level"] = _levelData;
        const DataManager& data = Core::Services(*this).Data;
        section["asset"] = data.IsLoaded() ? data.GetLevelName() : 0;
        section["state"] = StateName(_state);
        section["playable"] = _playable;
        // Whether the run stands still, and who asks for it (the window, the page, a menu).
        section["paused"] = _pause;
        nlohmann::json reasons = nlohmann::json::array();
        for (uint8_t reason = 0; reason < Engine::cPauseReasonCount; ++reason)
            if (GetWorld().Pauses().Has(static_cast<Engine::PauseReason>(reason)))
                reasons.push_back(Engine::PauseReasonName(static_cast<Engine::PauseReason>(reason)));
        section["pausedFor"] = std::move(reasons);
        return section;
    });
}

// The order matters: the service pointers come first because the generator set-up reads the remote
// settings through them, and the prefetch comes after the generator because the saved level may be
// a generated one.
Engine::Routine GameManager::Initialize() {
    const MainServices& services = Core::Services(*this);
    _dataManager = &services.Data;
    _uIManager = &services.UI;
    _analyticManager = &services.Analytics;
    _debugManager = &services.Debug;
    _remoteConfigManager = &services.RemoteConfig;
    _levelIndicatorText = _uIManager->FindItem<CoreInGamePanel, LevelIndicatorTextUIItem>();
    _keyBuffer.reserve(64);
    GetWorld().GetClock().SetTargetFrameRate(_generalGameSettings.FrameRate);
    SetUpLevelGenerator();
    PrefetchLevel(_dataManager->GetLevel());
    co_await _waitForEndOfFrame;
}

void GameManager::SetUpLevelGenerator() {
    const std::filesystem::path folder = GetWorld().Desc().contentFolder / "levelgen";
    std::string error;
    if (!_levelGenerator.Load((folder / "Curve.json").string(), (folder / "Themes.json").string(), error)) {
        Engine::Log::Error("the level generator cannot start ({}); past the level order the levels loop", error);
        // Switched off, FirstGeneratedLevel returns 0 and level choice rests on the remote lists
        // alone.
        _levelGenerator.settings.enabled = false;
        return;
    }
    const GeneratedLevels& remote = _remoteConfigManager->GetGeneratedLevels();
    _levelGenerator.settings.enabled = remote.Enable;
    _levelGenerator.settings.seed = remote.Seed;
    _levelGenerator.settings.steepness = remote.Steepness;
    // The settings are fixed from here on, so the prefetch thread may generate too.
    GetWorld().Assets().RegisterSource("Levels", [this](std::string_view name, nlohmann::json& out, std::string& error) {
        return MakeGeneratedLevel(name, out, error);
    });
}

// False has two meanings. A name that isn't a whole number, or a level the generator doesn't make,
// is simply not this source's business and leaves error untouched. A level that Generate refuses
// comes with error filled in and is remembered in _refusedLevel, which LoadAssetAsyncCompleted
// uses to choose the replacement.
bool GameManager::MakeGeneratedLevel(std::string_view name, nlohmann::json& out, std::string& error) const {
    int level = 0;
    const auto [end, status] = std::from_chars(name.data(), name.data() + name.size(), level);
    if (status != std::errc() || end != name.data() + name.size() || !_levelGenerator.Makes(level)) return false;
    LevelGen::WrittenLevel written;
    if (!_levelGenerator.Generate(level, written, error)) {
        _refusedLevel = level;
        return false;
    }
    out = nlohmann::json(written.prefab);
    return true;
}

int GameManager::LevelAsset(int levelNo) const {
    return LevelAssetFor(levelNo, _remoteConfigManager->LevelOrderList(), _remoteConfigManager->LevelOrderAfterFinishList(),
                         FirstGeneratedLevel());
}

// The number after the last designed level: with 50 designed levels it is 51. Zero stands for no
// generated levels.
int GameManager::FirstGeneratedLevel() const {
    return _levelGenerator.settings.enabled ? _levelGenerator.curve.designedLevels + 1 : 0;
}

// Replaces the bare number that CreateNewLevel put on the indicator with number and name. A null
// level clears the container and leaves the text as it is.
void GameManager::SetLevel(InGame::Level* level) {
    _level = level;
    if (_levelIndicatorText && level) _levelIndicatorText->SetText(_levelData, level->Name);
}

// True keeps the saved number (first start, retry, jump), false moves on to the next. The number
// is stored before loading begins, so a later retry reads the same one. The asset is stored beside
// it because the two can differ: the order lists map one to the other.
void GameManager::CreateNewLevel(bool initOrRetry) {
    int n = _dataManager->GetLevel();
    if (!initOrRetry) n = SavedRanges::NextLevel(n);
    _levelData = n;
    const int asset = _remoteConfigManager->GetLevel(n, FirstGeneratedLevel());
    _dataManager->SetLevelName(asset);
    _dataManager->SetLevel(n);
    if (_levelIndicatorText) _levelIndicatorText->SetText(n);
    StartRoutine(LoadNewLevelAsync(asset));
}

Engine::Routine GameManager::LoadNewLevelAsync(int levelNo) {
    _tempLevel = _currentLevel;
    if (_tempLevel) GetScene().Destroy(*_tempLevel);
    // These point into the level being destroyed, so they are cleared at once. Until SetLevel
    // supplies a new container, Register refuses services with an error.
    _currentLevel = nullptr;
    _level = nullptr;
    _levelServices = nullptr;
    RequestLevelAsset(levelNo);
    co_await Engine::NextFrame{};
}

// Loading and prefetching both build their key here; if the two differed, a prefetched level would
// not be the one asked for.
std::string GameManager::LevelKey(int levelNo) const {
    return std::string(cLevelKeyPrefix) + std::to_string(levelNo) + std::string(cLevelKeySuffix);
}

void GameManager::RequestLevelAsset(int levelNo) {
    _keyBuffer = LevelKey(levelNo);
    Engine::AssetStore& store = GetWorld().Assets();
    store.Cancel(_request); // one completion handler at a time
    _state = LifecycleState::Loading;
    // The last callback inspects the new instance and returns what is missing, or an empty string
    // to accept it; the one before it receives the final outcome.
    _request = store.Instantiate(
        _keyBuffer, nullptr,
        [this, levelNo](Engine::GameObject* instance, const std::string& error) {
            LoadAssetAsyncCompleted(instance, error, levelNo);
        },
        [this](const Engine::GameObject& instance) { return TakeLevelServices(instance); });
}

void GameManager::LoadAssetAsyncCompleted(Engine::GameObject* instance, const std::string& error, int levelNo) {
    // Cleared first, because the fallbacks below go through RequestLevelAsset, which cancels
    // whatever _request still holds.
    _request = {};
    // Fallbacks go step by step. If the generator refuses level 60, the lists give a designed
    // asset for it; if that fails to load, cFallbackLevelAsset is tried; if that fails too, the
    // damaged-files panel opens and the state returns to NoLevel.
    if (!instance) {
        // The asset store has logged what was wrong; never leave the player behind the loading screen.
        if (_refusedLevel == levelNo) {
            // A generated level the generator refused (the error names the rule): a designed level of the loop.
            const int loop = LevelAssetFor(_levelData, _remoteConfigManager->LevelOrderList(),
                                           _remoteConfigManager->LevelOrderAfterFinishList());
            Engine::Log::Error("generated level {} could not be made ({}); playing level asset {} instead", levelNo,
                               error, loop);
            RequestLevelAsset(loop);
        } else if (levelNo != cFallbackLevelAsset) {
            Engine::Log::Error("level asset {} could not be loaded ({}); loading level asset {} instead", levelNo,
                               error, cFallbackLevelAsset);
            RequestLevelAsset(cFallbackLevelAsset);
        } else {
            Engine::Log::Error("the fallback level asset {} could not be loaded either: {}; the game's files are "
                               "damaged",
                               levelNo, error);
            _state = LifecycleState::NoLevel;
            _uIManager->OpenPanel<DamagedFilesPanel>();
        }
        return;
    }
    _currentLevel = instance;
    OpenCurrentLevel();
}

std::string GameManager::TakeLevelServices(const Engine::GameObject& instance) {
    std::string missing;
    // Reset before the search, so a level that fails the check leaves no services of an earlier
    // one behind.
    _levelServices = nullptr;
    if (const auto found = InGame::FindLevelServices(instance, missing)) {
        // found ends with this block, so the pointer kept is to what the container hands back, not
        // to the local.
        _levelServices = &found->Container.TakeServices(*found);
        return {};
    }
    // PathFor wants somewhere to put an error; the path is needed only for the message, so that
    // text is dropped.
    std::string unused;
    return fmt::format("{} has no {} service", GetWorld().Assets().PathFor(_keyBuffer, unused).string(), missing);
}

void GameManager::OpenCurrentLevel() {
    if (!_currentLevel) return;
    // Set before activation, which can run the level's own code. The other way round, a
    // MarkLevelReady called from there would be overwritten with Starting.
    _state = LifecycleState::Starting;
    _currentLevel->SetActive(true);
}

void GameManager::MarkLevelReady() {
    _state = LifecycleState::Playing;
    // The next level is fetched while this one is played, to shorten the wait after a win.
    PrefetchLevel(SavedRanges::NextLevel(_levelData));
}

void GameManager::PrefetchLevel(int levelNo) {
    // The lists themselves: GetLevel traces every level it hands out, and this one is not built yet.
    GetWorld().Assets().Prefetch(LevelKey(LevelAsset(levelNo)));
}

// Called twice per won level: with true to stop the run and show the panel, then with false to
// leave it for the next level. money counts in the first call only.
void GameManager::Win(bool withUI, int money) {
    if (withUI) {
        _playable = false;
        _state = LifecycleState::Won;
        _uIManager->ClosePanel<CoreInGamePanel>();
        // The amount goes in before the panel opens, so it is there when the panel first shows.
        if (WinPanel* panel = _uIManager->FindPanel<WinPanel>()) panel->SetMoney(money);
        _uIManager->OpenPanel<WinPanel>();
    } else {
        CreateNewLevel(false);
        _uIManager->ClosePanel<WinPanel>();
        _uIManager->OpenPanel<CoreInGamePanel>();
    }
}

// Mirrors Win, except that leaving the panel replays the same level number.
void GameManager::Fail(bool withUI) {
    if (withUI) {
        _playable = false;
        _state = LifecycleState::Failed;
        _uIManager->ClosePanel<CoreInGamePanel>();
        _uIManager->OpenPanel<FailPanel>();
    } else {
        CreateNewLevel(true);
        _uIManager->ClosePanel<FailPanel>();
        _uIManager->OpenPanel<CoreInGamePanel>();
    }
}

void GameManager::Register(const std::string& name, InGame::InGameService& inGameService) {
    if (!_level) {
        Engine::Log::Error("failed to register {}: the level has no container", name);
        return;
    }
    _level->Register(name, inGameService);
}

void GameManager::Update() {
    const Engine::PauseRequests& requests = GetWorld().Pauses();
    // Acts on a change only, so several overlapping requests make one pause, and the run resumes
    // when the last is withdrawn.
    if (requests.Any() != _pause) requests.Any() ? Pause() : Resume();
    // Out of view nothing should be heard either (a weld loop would go on for ever); the
    // settings menu keeps the sound, so its own toggles are heard.
    if (requests.OutOfView() != _silencedOutOfView) {
        // The remembered flag keeps the volume from being written every frame.
        _silencedOutOfView = requests.OutOfView();
        GetWorld().Audio().SetMasterVolume(_silencedOutOfView ? 0.0f : 1.0f);
    }
}

void GameManager::Pause() {
    _pause = true;
    // Update has to keep being called at time scale 0, since it is what notices the end of the
    // pause.
    GetWorld().GetClock().SetTimeScale(0.0f);
}

void GameManager::Resume() {
    _pause = false;
    // Returns to normal speed, whatever the scale was before the pause.
    GetWorld().GetClock().SetTimeScale(1.0f);
}

} // namespace Zalt::Core
