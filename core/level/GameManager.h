#pragma once
#include "core/level/Level.h"
#include "core/level/LevelServices.h"
#include "core/save/GeneralGameSettings.h"
#include "core/services/Service.h"
#include "engine/core/Assert.h"
#include "engine/platform/AssetStore.h"
#include "levelgen/GeneratedLevels.h"

#include <atomic>
#include <optional>
#include <string>

namespace Engine {
class CameraBrain;
class GameObject;
class Transform;
} // namespace Engine

namespace Zalt::Core {

class AnalyticManager;
class DataManager;
class DebugManager;
class LevelIndicatorTextUIItem;
class RemoteConfigManager;
class UIManager;

// Owns the level being played: maps the stored level number to a level asset, replaces the
// previous instance with a fresh one, and shows the win or fail panel at the end of a run.
// Level services reach each other through it.
class GameManager : public Service {
public:
    ZALT_CLASS_NAME(GameManager)

    static constexpr std::string_view cLevelKeyPrefix = "Assets/Levels/";
    static constexpr std::string_view cLevelKeySuffix = ".prefab";
    // Loaded instead when a level asset cannot be built, so the game never hangs behind the
    // loading screen.
    static constexpr int cFallbackLevelAsset = 1;

    enum class LifecycleState { NoLevel, Loading, Starting, Playing, Won, Failed };

    Engine::Routine Initialize() override;

    void CreateNewLevel(bool initOrRetry);
    void Win(bool withUI, int money);
    void Fail(bool withUI);
    void OpenCurrentLevel();
    void RequestLevelAsset(int levelNo);

    void Register(const std::string& name, InGame::InGameService& inGameService);
    template <class T> T* GetInGameManager() const {
        if (!_level) {
            Engine::Log::Error("not registered key = {}", T::StaticClassName());
            return nullptr;
        }
        return _level->Get<T>();
    }
    // The new level's container; the level label shows its number and the level's name.
    void SetLevel(InGame::Level* level);
    InGame::Level* GetLevelContainer() const { return _level; }
    // The services of the level instance in play, each found when the instance was built; null
    // while no level is built (between a level's end and the next one's delivery). The record
    // lives in the instance's container; a level's own code reads its own
    // (InGameService::LevelInPlay), which stays right while a replaced level is going.
    const InGame::LevelServices* Services() const { return _levelServices; }

    // Time stands still (time scale 0) and goes on. The game follows the world's pause requests
    // with them every frame (the window out of focus or minimised, a hidden page, the settings
    // menu open): paused while any is set, resumed where it stopped once none is.
    void Pause();
    void Resume();
    bool GetPause() const { return _pause; }
    void SetPlayable(bool playable) { _playable = playable; }
    bool GetPlayable() const { return _playable; }
    const GeneralGameSettings& GetSettings() const { return _generalGameSettings; }
    // False when the settings asset could not be read whole: the game must not start (its save
    // store would lack its defaults).
    bool SettingsRead() const { return _settingsRead; }

    // Called by the in-level start-up when the level is ready to play.
    void MarkLevelReady();
    LifecycleState GetLifecycleState() const { return _state; }
    int GetCurrentLevelNumber() const { return _levelData; }
    Engine::GameObject* GetCurrentLevelInstance() const { return _currentLevel; }

    // Scene references other parts use.
    Engine::Transform* Camera = nullptr;
    Engine::Transform* WeldBarCamera = nullptr;
    Engine::CameraBrain* CameraBrain = nullptr;

    // Editor data: the settings asset's content file (relative to the content folder).
    std::string settingsFile = GeneralGameSettings::File;

protected:
    void Awake() override;
    void Update() override; // follows the pause requests

private:
    Engine::Routine LoadNewLevelAsync(int levelNo);
    void LoadAssetAsyncCompleted(Engine::GameObject* instance, const std::string& error, int levelNo);
    // Fills the record of a built level's services before the level wakes, or names what is missing.
    std::string TakeLevelServices(const Engine::GameObject& instance);
    std::string LevelKey(int levelNo) const;
    // Reads level number levelNo's asset ahead, off the main thread, so changing to it reads no
    // file (the first level during start-up, the next one as each level starts to play).
    void PrefetchLevel(int levelNo);
    // The levels past the designed ones: the curve and themes read at start-up, the remote
    // settings, and the source that makes "Assets/Levels/N.prefab" for them.
    void SetUpLevelGenerator();
    bool MakeGeneratedLevel(std::string_view name, nlohmann::json& out, std::string& error) const;
    int LevelAsset(int levelNo) const;
    int FirstGeneratedLevel() const; // 0 when generation is off

    GeneralGameSettings _generalGameSettings;
    bool _settingsRead = false;
    DataManager* _dataManager = nullptr;
    UIManager* _uIManager = nullptr;
    RemoteConfigManager* _remoteConfigManager = nullptr;
    AnalyticManager* _analyticManager = nullptr;
    DebugManager* _debugManager = nullptr;
    LevelIndicatorTextUIItem* _levelIndicatorText = nullptr;
    Engine::GameObject* _currentLevel = nullptr;
    Engine::GameObject* _tempLevel = nullptr;
    int _levelData = 1;
    bool _playable = true;
    bool _pause = false;
    bool _silencedOutOfView = false;
    std::string _keyBuffer;
    Engine::AssetRequest _request;
    InGame::Level* _level = nullptr;
    const InGame::LevelServices* _levelServices = nullptr; // in the current instance's container
    LevelGen::LevelGenerator _levelGenerator;
    mutable std::atomic<int> _refusedLevel{0}; // the last generated level refused (set on the prefetch thread too)
    LifecycleState _state = LifecycleState::NoLevel;
};

} // namespace Zalt::Core
