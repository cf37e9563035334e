#pragma once
#include "engine/scene/Component.h"

namespace Zalt::InGame {

class FourtFinalController;

// One weldable tile of variant 4's hexagon field: a weld on it hits the current stand of its
// lane, moving the lane on toward this tile's row first.
class FourthFinal : public Engine::Component {
public:
    void Trigger();

    // Editor data.
    FourtFinalController* _finalController = nullptr;
    int Index = 0;      // lane: 0, 1 or 2
    int ForceCount = 0; // the row of the lane this tile lies on
};

} // namespace Zalt::InGame
