/*
 * Resolves a fork in the road. Calculate compares how far the character is from the first waypoint
 * of each side, and Choose hands the winning side's limits and position to the final manager and
 * returns that side's waypoints. The services are looked up in Start and again in Calculate, so a
 * lookup that found no level at the start is tried once more when the fork is taken. Without a
 * final manager the path is still returned.
 */
#include "gameplay/road/SeparateRoad.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "progression/final/InGameFinalManager.h"

#include "engine/core/Math.h"

namespace Zalt::InGame {

void SeparateRoad::Start() { TakeServices(); }

void SeparateRoad::TakeServices() {
    if (!_collider) _collider = GetGameObject().GetComponent<Engine::Collider>();
    // Both pointers are set together, so one successful lookup is kept; a null level leaves both
    // null for the next try.
    if (_inGameCharacterManager && _inGameFinalManager) return;
    const LevelServices* level = Core::Services(*this).Game.Services();
    if (!level) return;
    _inGameCharacterManager = &level->Character;
    _inGameFinalManager = &level->Final;
}

const std::vector<Engine::Transform*>& SeparateRoad::Calculate() {
    TakeServices();
    // Comes before the waypoint checks, so a fork with bad data is used up as well.
    if (_collider) _collider->SetEnabled(false);

    const bool hasRight = !RightPoints.empty() && RightPoints.front();
    const bool hasLeft = !LeftPoints.empty() && LeftPoints.front();
    if (!hasRight || !hasLeft) {
        Engine::Log::Error("SeparateRoad '{}': {} has no first waypoint", GetGameObject().Name(),
                           hasRight  ? "LeftPoints"
                           : hasLeft ? "RightPoints"
                                     : "RightPoints and LeftPoints");
        // With exactly one usable side, hasLeft alone names it: true takes the left path, false
        // the right.
        if (hasRight || hasLeft) return Choose(hasLeft);
        // Static because the caller receives a reference, which must outlive this call.
        static const std::vector<Engine::Transform*> cNoPath;
        return cNoPath;
    }
    const Engine::Vec3 at =
        _inGameCharacterManager ? _inGameCharacterManager->GetPosition() : GetTransform().Position();
    const float dR = glm::distance(at, RightPoints.front()->Position());
    const float dL = glm::distance(at, LeftPoints.front()->Position());
    // Strictly greater, so a tie gives false: distances of 6 right and 4 left go left, 5 and 5 go
    // right.
    return Choose(dR > dL);
}

const std::vector<Engine::Transform*>& SeparateRoad::Choose(bool left) {
    if (_inGameFinalManager) {
        if (left) {
            _inGameFinalManager->ChangeClampForFinal(_overrideStandardFinalMinLeft, _overrideStandardFinalMaxLeft);
            _inGameFinalManager->ChangeFinalPosition(_finalPositionLeft);
        } else {
            _inGameFinalManager->ChangeClampForFinal(_overrideStandardFinalMinRight, _overrideStandardFinalMaxRight);
            _inGameFinalManager->ChangeFinalPosition(_finalPositionRight);
        }
    }
    return left ? LeftPoints : RightPoints;
}

} // namespace Zalt::InGame
