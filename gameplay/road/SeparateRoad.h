#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Collider;
class Transform;
} // namespace Engine

namespace Zalt::InGame {

class InGameCharacterManager;
class InGameFinalManager;

// A fork in the road, on a trigger tagged "SeparateRoad". The character that enters it is sent
// down the path whose first waypoint is nearer, and the level's final takes that side's limits
// and start position. Acts once: choosing a path switches its collider off.
class SeparateRoad : public Engine::Component {
public:
    // Switches the trigger off, picks the path (a tie goes right), hands that side's final
    // limits and position to the final manager and returns its waypoints (valid while this
    // component lives). A side without waypoints is a data error: logged, and the other side is
    // taken; with none on either side the returned list is empty.
    const std::vector<Engine::Transform*>& Calculate();

    // Editor data: waypoints in travel order; the last ones should lead back onto the road.
    std::vector<Engine::Transform*> RightPoints;
    std::vector<Engine::Transform*> LeftPoints;
    float _overrideStandardFinalMinRight = -2.0f; // metres, world x
    float _overrideStandardFinalMaxRight = 2.0f;
    Engine::Transform* _finalPositionRight = nullptr;
    float _overrideStandardFinalMinLeft = -2.0f;
    float _overrideStandardFinalMaxLeft = 2.0f;
    Engine::Transform* _finalPositionLeft = nullptr;
    Engine::Collider* _collider = nullptr; // the first Collider on this object when left empty

protected:
    void Start() override;

private:
    void TakeServices();
    const std::vector<Engine::Transform*>& Choose(bool left);

    InGameCharacterManager* _inGameCharacterManager = nullptr;
    InGameFinalManager* _inGameFinalManager = nullptr;
};

} // namespace Zalt::InGame
