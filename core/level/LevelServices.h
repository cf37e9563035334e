#pragma once
#include <optional>
#include <string>

namespace Engine {
class GameObject;
}

namespace Zalt::InGame {

class InGameCameraManagers;
class InGameCharacterManager;
class InGameClampManager;
class InGameCollectMoneyManager;
class InGameFinalManager;
class InGameGateManager;
class InGameLoaderManager;
class InGameMoneyManager;
class InGameReadyToPlayManager;
class InGameSaveSystemManager;
class InGameScoreBoardManager;
class InGameShowTextManager;
class InGameTouchManager;
class InGameTutorialManager;
class InGameUIManager;
class InGameWeldManager;
class Level;

// The services of one level instance, found once when the instance is built and held for as
// long as it lives. A level that lacks one of them is refused there, so the code of a running
// level reaches each service without asking whether it is there.
struct LevelServices {
    Level& Container;
    InGameLoaderManager& Loader;
    InGameReadyToPlayManager& ReadyToPlay;
    InGameSaveSystemManager& SaveSystem;
    InGameMoneyManager& Money;
    InGameCollectMoneyManager& CollectMoney;
    InGameTutorialManager& Tutorial;
    InGameTouchManager& Touch;
    InGameWeldManager& Weld;
    InGameCharacterManager& Character;
    InGameUIManager& UI;
    InGameShowTextManager& ShowText;
    InGameScoreBoardManager& ScoreBoard;
    InGameClampManager& Clamps;
    InGameCameraManagers& Cameras;
    InGameGateManager& Gates;
    InGameFinalManager& Final;
};

// The level services on a freshly built instance (active or not). When one is missing, returns
// nothing and names the first missing service in `missing`.
std::optional<LevelServices> FindLevelServices(const Engine::GameObject& instance, std::string& missing);

} // namespace Zalt::InGame
