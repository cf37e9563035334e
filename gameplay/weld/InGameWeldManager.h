#pragma once
#include "core/level/InGameService.h"

#include <unordered_map>
#include <vector>

namespace Engine {
class Collider;
}

namespace Zalt::InGame {

class BoxDownChallenge;

// The colliders of one weld challenge. A component beside the challenge, so a level lists it by
// reference in InGameWeldManager.WeldColliderList.
class WeldColliderHelper : public Engine::Component {
public:
    std::vector<Engine::Collider*> ColliderList;
    ::Zalt::InGame::BoxDownChallenge* BoxDownChallenge = nullptr;
};

// Indexes the weld challenges of a level by collider, and keeps the level's weld report for the
// state dump.
class InGameWeldManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameWeldManager)

    // Waits for the end of the frame, then builds the collider map.
    Engine::Routine Initialize() override;
    // The challenge of a collider (remembered as the last one looked up); null with an error for a
    // collider that no challenge lists.
    BoxDownChallenge* GetBoxDownChallenge(const Engine::Collider* c);
    BoxDownChallenge* GetTempBoxDownChallenge() const { return _tempBoxDownChallenge; }

    std::vector<WeldColliderHelper*> WeldColliderList; // editor data

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void BuildMap();

    std::unordered_map<const Engine::Collider*, BoxDownChallenge*> _boxDownChallenge;
    BoxDownChallenge* _tempBoxDownChallenge = nullptr;
};

} // namespace Zalt::InGame
