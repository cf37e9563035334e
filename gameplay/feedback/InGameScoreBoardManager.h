#pragma once
#include "core/level/InGameService.h"
#include "engine/core/Math.h"

#include <vector>

namespace Zalt::Core {
class ScoreBoardPool;
}

namespace Zalt::InGame {

// Multiplier boards along a level's road: x1 ... up to the middle point, then x1 ... again.
// The level start-up does not run its Initialize, so a level shows boards only where something
// calls ScoreBoardArrangements().
class InGameScoreBoardManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameScoreBoardManager)

    // Waits for the end of the frame, sets the offset, then arranges the boards.
    Engine::Routine Initialize() override;
    // Clears the board pool, then places one board per point, labelled by the counter.
    void ScoreBoardArrangements();

    std::vector<Engine::Transform*> _scoreBoardPoints; // editor data

private:
    Core::ScoreBoardPool* _scoreBoardPool = nullptr;
    int _counter = 1;
    Engine::Vec3 _offset{0.0f};
};

} // namespace Zalt::InGame
