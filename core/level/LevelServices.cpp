#include "core/level/LevelServices.h"

#include "core/level/InGameLoaderManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/level/InGameSaveSystemManager.h"
#include "core/level/Level.h"
#include "engine/scene/GameObject.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameScoreBoardManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/InGameMoneyManager.h"
#include "gameplay/road/InGameClampManager.h"
#include "gameplay/touch/InGameTouchManager.h"
#include "gameplay/tutorial/InGameTutorialManager.h"
#include "gameplay/weld/InGameWeldManager.h"
#include "progression/final/InGameFinalManager.h"

namespace Zalt::InGame {

namespace {

// Finds one service in the instance, noting the first that is missing.
template <class T> T* Find(const Engine::GameObject& instance, std::string& missing) {
    T* found = instance.GetComponentInChildren<T>(true);
    if (!found && missing.empty()) missing = T::StaticClassName();
    return found;
}

} // namespace

std::optional<LevelServices> FindLevelServices(const Engine::GameObject& instance, std::string& missing) {
    missing.clear();
    auto* container = Find<Level>(instance, missing);
    auto* loader = Find<InGameLoaderManager>(instance, missing);
    auto* readyToPlay = Find<InGameReadyToPlayManager>(instance, missing);
    auto* saveSystem = Find<InGameSaveSystemManager>(instance, missing);
    auto* money = Find<InGameMoneyManager>(instance, missing);
    auto* collectMoney = Find<InGameCollectMoneyManager>(instance, missing);
    auto* tutorial = Find<InGameTutorialManager>(instance, missing);
    auto* touch = Find<InGameTouchManager>(instance, missing);
    auto* weld = Find<InGameWeldManager>(instance, missing);
    auto* character = Find<InGameCharacterManager>(instance, missing);
    auto* ui = Find<InGameUIManager>(instance, missing);
    auto* showText = Find<InGameShowTextManager>(instance, missing);
    auto* scoreBoard = Find<InGameScoreBoardManager>(instance, missing);
    auto* clamps = Find<InGameClampManager>(instance, missing);
    auto* cameras = Find<InGameCameraManagers>(instance, missing);
    auto* gates = Find<InGameGateManager>(instance, missing);
    auto* final = Find<InGameFinalManager>(instance, missing);
    if (!missing.empty()) return std::nullopt;
    return LevelServices{*container, *loader,    *readyToPlay, *saveSystem, *money,      *collectMoney,
                         *tutorial,  *touch,     *weld,        *character,  *ui,         *showText,
                         *scoreBoard, *clamps,   *cameras,     *gates,      *final};
}

} // namespace Zalt::InGame
