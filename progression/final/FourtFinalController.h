#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Zalt::InGame {

class HexagonStand;

// Variant 4's hexagon field: three lanes of stands, each lane with the index of its current
// stand. A weld on a tile hits its lane's current stand; a fallen stand hands over to the next.
class FourtFinalController : public Engine::Component {
public:
    // Lane index 1 is _firstList, 0 _zeroList, any other value _secondList.
    void Trigger(int index, int forceCount);
    // Moves count one stand on while it is below forceCounter, hits the stand at count, and
    // moves count on when that stand falls (not past the last). An empty lane is ignored.
    void Handle(std::vector<HexagonStand*>& hexagonStandList, int& count, int forceCounter);

    // Editor data: the stands of each lane in the order they fall.
    std::vector<HexagonStand*> _zeroList;
    std::vector<HexagonStand*> _firstList;
    std::vector<HexagonStand*> _secondList;
    // Hits per point, indexed by the in-run Power level + the in-run Income level.
    std::vector<int> _increaseList;

    int _countZero = 0;
    int _countfirst = 0;
    int _countSecond = 0;
};

} // namespace Zalt::InGame
