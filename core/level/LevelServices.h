#pragma once
#include "engine/routine/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

// Every service of a level instance, each once, as X(class, field of LevelServices). The first
// list is the level's start-up order: InGameLoaderManager runs each one's Initialize to its end
// before the next begins, and the ready step comes last. The second holds what the loader does
// not start: the container, the loader itself, the save bindings and the score boards.
#define ZALT_LEVEL_START_UP(X)                                                                               \
    X(InGameMoneyManager, Money)                                                                             \
    X(InGameTutorialManager, Tutorial)                                                                       \
    X(InGameTouchManager, Touch)                                                                             \
    X(InGameWeldManager, Weld)                                                                               \
    X(InGameCharacterManager, Character)                                                                     \
    X(InGameUIManager, UI)                                                                                   \
    X(InGameClampManager, Clamps)                                                                            \
    X(InGameCollectMoneyManager, CollectMoney)                                                               \
    X(InGameCameraManagers, Cameras)                                                                         \
    X(InGameGateManager, Gates)                                                                              \
    X(InGameShowTextManager, ShowText)                                                                       \
    X(InGameFinalManager, Final)                                                                             \
    X(InGameReadyToPlayManager, ReadyToPlay)
#define ZALT_LEVEL_NOT_STARTED(X)                                                                            \
    X(Level, Container)                                                                                      \
    X(InGameLoaderManager, Loader)                                                                           \
    X(InGameSaveSystemManager, SaveSystem)                                                                   \
    X(InGameScoreBoardManager, ScoreBoard)
#define ZALT_LEVEL_SERVICES(X) ZALT_LEVEL_START_UP(X) ZALT_LEVEL_NOT_STARTED(X)

namespace Zalt::InGame {

#define ZALT_DECLARE_LEVEL_CLASS(Type, Field) class Type; // NOLINT(bugprone-macro-parentheses): a type name
ZALT_LEVEL_SERVICES(ZALT_DECLARE_LEVEL_CLASS)
#undef ZALT_DECLARE_LEVEL_CLASS

// The services of one level instance, found once when the instance is built and held for as
// long as it lives. A level that lacks one of them is refused there, so the code of a running
// level reaches each service without asking whether it is there.
struct LevelServices {
#define ZALT_LEVEL_FIELD(Type, Field) Type& Field;
    ZALT_LEVEL_SERVICES(ZALT_LEVEL_FIELD)
#undef ZALT_LEVEL_FIELD
};

// The level services on a freshly built instance `scene` (active or not). When one is missing, returns
// nothing and names the first missing service in `missing`.
std::optional<LevelServices> FindLevelServices(const Engine::GameObject& scene, std::string& missing);

// Runs the level's start-up order above, noting each service's class name in `initialized` as
// its routine ends.
Engine::Routine StartUpInOrder(const LevelServices& services, std::vector<std::string_view>& initialized);

} // namespace Zalt::InGame
