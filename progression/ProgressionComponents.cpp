#include "core/GameComponents.h"

#include "progression/chest/ChestManager.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/weldbar/WeldBarManager.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/WinPanel.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/FadeGroup.h"

namespace Zalt {

void RegisterProgressionComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    registry.Register<ChestManager>("ChestManager");
    registry.Register<FinalFlagManager>("FinalFlagManager");
    registry.Register<UpgradeManager>("UpgradeManager");
    registry.Register<WeldBarManager>("WeldBarManager");
    registry.Register<ClaimManager>("ClaimManager");
    registry.Register<WinPanel>("WinPanel")
        .Field("_uiItemList", &UIPanel::_uiItemList)
        .Field("_canvasGroup", &UIPanel::_canvasGroup)
        .Field("_moneyElements", &WinPanel::_moneyElements);
    registry.Register<UpgradeUIPanelForBegining>("UpgradeUIPanelForBegining")
        .Field("_uiItemList", &UIPanel::_uiItemList)
        .Field("_canvasGroup", &UIPanel::_canvasGroup);
    registry.Register<UpgradeUIPanelForEnding>("UpgradeUIPanelForEnding")
        .Field("_uiItemList", &UIPanel::_uiItemList)
        .Field("_canvasGroup", &UIPanel::_canvasGroup);
    registry.Register<InGame::InGameFinalManager>("InGameFinalManager");
}

} // namespace Zalt
