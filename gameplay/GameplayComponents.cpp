#include "core/GameComponents.h"

#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameScoreBoardManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/InGameMoneyManager.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/road/InGameClampManager.h"
#include "gameplay/touch/InGameTouchManager.h"
#include "gameplay/tutorial/InGameTutorialManager.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/tutorial/TutorialPanel.h"
#include "gameplay/weld/InGameWeldManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/FadeGroup.h"

namespace Zalt {

void RegisterGameplayComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Core::MoneyManager>("MoneyManager");
    registry.Register<Core::TutorialManager>("TutorialManager");
    registry.Register<Core::WeldBallManager>("WeldBallManager");
    registry.Register<Core::TutorialPanel>("TutorialPanel")
        .Field("_uiItemList", &Core::UIPanel::_uiItemList)
        .Field("_canvasGroup", &Core::UIPanel::_canvasGroup);

    using namespace InGame;
    registry.Register<InGameMoneyManager>("InGameMoneyManager");
    registry.Register<InGameCollectMoneyManager>("InGameCollectMoneyManager");
    registry.Register<InGameTutorialManager>("InGameTutorialManager");
    registry.Register<InGameTouchManager>("InGameTouchManager");
    registry.Register<InGameWeldManager>("InGameWeldManager");
    registry.Register<InGameCharacterManager>("InGameCharacterManager");
    registry.Register<InGameUIManager>("InGameUIManager");
    registry.Register<InGameShowTextManager>("InGameShowTextManager");
    registry.Register<InGameScoreBoardManager>("InGameScoreBoardManager");
    registry.Register<InGameClampManager>("InGameClampManager");
    registry.Register<InGameCameraManagers>("InGameCameraManagers");
    registry.Register<InGameGateManager>("InGameGateManager");
}

} // namespace Zalt
