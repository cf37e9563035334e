#include "gameplay/tutorial/TutorialFinishZone.h"

#include "core/level/GameManager.h"
#include "core/services/ServiceManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "gameplay/character/Character.h"
#include "gameplay/tutorial/InGameTutorialManager.h"

#include <vector>

namespace Zalt::InGame {

void TutorialFinishZone::FinishStep() {
    if (Key.empty()) {
        Engine::Log::Error("TutorialFinishZone on '{}': Key is empty; it finishes nothing", GetGameObject().Name());
        return;
    }
    auto* game = Core::ServiceManager::Instance ? Core::ServiceManager::Instance->GetCoreManager<Core::GameManager>()
                                                : nullptr;
    InGameTutorialManager* tutorials = game ? game->GetInGameManager<InGameTutorialManager>() : nullptr;
    if (!tutorials) return;
    const std::vector<std::string> keys{Key};
    tutorials->Finish(false, &keys);
}

void TutorialFinishZone::OnTriggerEnter(Engine::Collider& other) {
    if (other.GetGameObject().GetComponentInParent<Character>()) FinishStep();
}

} // namespace Zalt::InGame
