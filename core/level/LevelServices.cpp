#include "core/level/LevelServices.h"

#include "core/level/InGameLoaderManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/level/InGameSaveSystemManager.h"
#include "core/level/Level.h"
#include "core/services/StartUpStep.h"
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
#define ZALT_FIND_SERVICE(Type, Field) auto* Field = Find<Type>(instance, missing);
    ZALT_LEVEL_SERVICES(ZALT_FIND_SERVICE)
#undef ZALT_FIND_SERVICE
    if (!missing.empty()) return std::nullopt;
#define ZALT_SERVICE_REFERENCE(Type, Field) *Field,
    return LevelServices{ZALT_LEVEL_SERVICES(ZALT_SERVICE_REFERENCE)};
#undef ZALT_SERVICE_REFERENCE
}

Engine::Routine StartUpInOrder(const LevelServices& services, std::vector<std::string_view>& initialized) {
#define ZALT_START_SERVICE(Type, Field) co_await Core::InitializeStep(services.Field, initialized);
    ZALT_LEVEL_START_UP(ZALT_START_SERVICE)
#undef ZALT_START_SERVICE
}

} // namespace Zalt::InGame
