/*
 * Expands the level service lists into the search over a built instance and the ordered start-up.
 */
#include "core/level/LevelServices.h"

#include "core/level/InGameLoaderManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/level/InGameSaveSystemManager.h"
#include "core/level/Level.h"
#include "core/services/ServiceRecord.h"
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

// Covers both lists, so lacking even a service the loader does not start, such as ScoreBoard,
// yields no record.
std::optional<LevelServices> FindLevelServices(const Engine::GameObject& scene, std::string& missing) {
    ZALT_FIND_RECORD(LevelServices, ZALT_LEVEL_SERVICES);
}

// Uses the first list only, from Money to ReadyToPlay. Both arguments are references held across
// waits, so they must outlive the routine.
Engine::Routine StartUpInOrder(const LevelServices& services, std::vector<std::string_view>& initialized) {
    ZALT_START_UP_IN_ORDER(ZALT_LEVEL_START_UP)
}

} // namespace Zalt::InGame
