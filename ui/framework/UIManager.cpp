/*
 * Initializes the listed panels in list order, then waits once on _waitForEndOfFrame, and lists
 * the names of the open panels in the world's dump. Null entries in the panel list are skipped.
 */
#include "ui/framework/UIManager.h"

#include "engine/World.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

namespace Zalt::Core {

void UIManager::Awake() {
    Service::Awake();
    GetWorld().Dump().AddSection("panels", [this] {
        nlohmann::json open = nlohmann::json::array();
        for (UIPanel* panel : _panelList)
            if (panel && panel->IsPanelOpen()) open.push_back(panel->GetGameObject().Name());
        return open;
    });
}

Engine::Routine UIManager::Initialize() {
    InitializeUI();
    co_await _waitForEndOfFrame;
}

void UIManager::InitializeUI() {
    for (UIPanel* panel : _panelList)
        if (panel) panel->InitializePanels();
}

} // namespace Zalt::Core
