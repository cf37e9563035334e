/*
 * Passes a weld on this tile to the controller with its lane and row.
 */
#include "progression/final/FourthFinal.h"

#include "progression/final/FourtFinalController.h"

namespace Zalt::InGame {

void FourthFinal::Trigger() {
    if (_finalController) _finalController->Trigger(Index, ForceCount);
}

} // namespace Zalt::InGame
