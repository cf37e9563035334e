/*
 * Keeps a position in each of three lanes of stands and sends a hit to the stand there, moving on
 * as stands fall.
 */
#include "progression/final/FourtFinalController.h"

#include "progression/final/HexagonStand.h"

namespace Zalt::InGame {

void FourtFinalController::Trigger(int index, int forceCount) {
    if (index == 1)
        Handle(_firstList, _countfirst, forceCount);
    else if (index == 0)
        Handle(_zeroList, _countZero, forceCount);
    else
        Handle(_secondList, _countSecond, forceCount);
}

void FourtFinalController::Handle(std::vector<HexagonStand*>& hexagonStandList, int& count, int forceCounter) {
    if (hexagonStandList.empty()) return;
    const int last = static_cast<int>(hexagonStandList.size()) - 1;
    // One step per hit, not a jump to the row: with count 0 and forceCounter 3 the first hit goes
    // to stand 1.
    if (count < forceCounter && count < last) ++count;
    HexagonStand* stand = hexagonStandList[count];
    if (stand && stand->Handle(_increaseList) && count < last) ++count;
}

} // namespace Zalt::InGame
