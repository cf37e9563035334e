#pragma once
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWaits.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Collider;
class Routine;
class Transform;
class WorldText;
} // namespace Engine

namespace Zalt::InGame {

class InGameGateManager;

// One stand of variant 4's hexagon field. It loses a point every threshold + 1 hits, the
// threshold being _increaseList at the in-run Power + Income levels; it sinks lower with each
// point lost and falls (its object deactivates) at 0.
class HexagonStand : public Engine::Component {
public:
    static constexpr float cSinkDepth = 3.0f; // metres below the start at one point left
    static constexpr float cSinkShare = 0.5f; // share of the remaining way covered per frame

    // One hit; true when the stand has just fallen. A stand that has fallen takes no more hits.
    bool Handle(const std::vector<int>& _increaseList);
    bool IsSinking() const;

    // Editor data.
    Engine::WorldText* CountText = nullptr;
    int Count = 10;
    Engine::Transform* MyTransform = nullptr; // the body that sinks; the stand itself when empty
    Engine::Collider* Collider = nullptr;

protected:
    void Start() override;

private:
    int Threshold(const std::vector<int>& increaseList) const;
    void ShowCount();
    // Every frame, at its end: the body eases halfway toward _positionRate - cSinkDepth / Count.
    Engine::Routine Update2();

    float _positionRate = 0.0f; // the body's starting world height
    Engine::RoutineHandle _cor;
    InGameGateManager* _inGamaGateManager = nullptr;
    int _countForIncreaseList = 0;
    bool _started = false;
    Engine::WaitForEndOfFrame _waitForEndOfFrame;
};

} // namespace Zalt::InGame
