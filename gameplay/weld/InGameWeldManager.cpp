/*
 * Links each listed collider to its weld challenge and adds a "weld" section to the world's state
 * dump. Initialize fills the map after the end of the frame, so lookups before that find nothing.
 * The dump section lives from OnAwake to OnDestroy and asks for the level's services afresh at
 * every dump, since there may be none. A lookup also stores its result for
 * GetTempBoxDownChallenge.
 */
#include "gameplay/weld/InGameWeldManager.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/weld/WeldBallManager.h"

#include <nlohmann/json.hpp>

namespace Zalt::InGame {

void InGameWeldManager::OnAwake() {
    GetWorld().Dump().AddSection(
        "weld",
        [this] {
            nlohmann::json weld = nlohmann::json::object();
            const LevelServices* level = _gameManager ? _gameManager->Services() : nullptr;
            // Without a level or a character these two keys are left out rather than written as
            // zero.
            if (const Character* character = level ? level->Character.GetCharacter() : nullptr) {
                weld["weldsByTag"] = character->GetWeldCounts().ToJson();
                weld["gems"] = character->GetGem();
            }
            const InGameShowTextManager* texts = level ? &level->ShowText : nullptr;
            weld["lastText"] = texts ? texts->LastText() : std::string();
            weld["textsShown"] = texts ? texts->TextsShown() : 0;
            const Core::WeldBallManager& balls = Core::Services(*this).WeldBalls;
            weld["material"] = Core::WeldBallTypeName(balls._myType);
            weld["activeBalls"] = balls.ActiveByMaterial();
            if (const InGameUIManager* indicators = level ? &level->UI : nullptr) {
                // A hidden or unset text becomes JSON null, which a reader can tell from a counter
                // showing "0".
                const auto shown = [](const Engine::WorldText* text) {
                    return text && text->IsActiveAndEnabled() ? nlohmann::json(text->text) : nlohmann::json();
                };
                weld["gemCounter"] = shown(indicators->_weldHandGemText); // null while hidden
                weld["moneyIndicator"] = shown(indicators->_moneyHandStackText);
            }
            weld["challenges"] = _boxDownChallenge.size();
            return weld;
        },
        this);
}

// The section's callback captures this, so it has to go before the object does.
void InGameWeldManager::OnDestroy() { GetWorld().Dump().RemoveSection("weld", this); }

Engine::Routine InGameWeldManager::Initialize() {
    co_await _waitForEndFrame;
    BuildMap();
}

void InGameWeldManager::BuildMap() {
    // Cleared first so that a second Initialize does not clash with its own old entries.
    _boxDownChallenge.clear();
    for (const WeldColliderHelper* helper : WeldColliderList) {
        if (!helper) continue;
        for (const Engine::Collider* collider : helper->ColliderList) {
            if (!collider) continue;
            if (!_boxDownChallenge.emplace(collider, helper->BoxDownChallenge).second)
                Engine::Log::Error("InGameWeldManager: the collider on '{}' is listed by two weld challenges; the "
                                   "first one keeps it",
                                   collider->GetGameObject().Name());
        }
    }
}

BoxDownChallenge* InGameWeldManager::GetBoxDownChallenge(const Engine::Collider* c) {
    // A null collider also ends in the error branch, because BuildMap stores no null key.
    const auto found = _boxDownChallenge.find(c);
    if (found == _boxDownChallenge.end()) {
        Engine::Log::Error("InGameWeldManager: the collider on '{}' belongs to no weld challenge",
                           c ? c->GetGameObject().Name() : std::string("(none)"));
        // Drops the previous result, so a failed lookup does not leave an older challenge behind.
        _tempBoxDownChallenge = nullptr;
        return nullptr;
    }
    // Can be null without an error when a helper lists colliders but has no challenge set.
    _tempBoxDownChallenge = found->second;
    return _tempBoxDownChallenge;
}

} // namespace Zalt::InGame
