/*
 * Both calls pass the animator to FinalAnimStep; Time carries the zipper's progress between welds.
 */
#include "progression/final/SecondFinal.h"

#include "progression/final/FinalAnimStep.h"

namespace Zalt::InGame {

void SecondFinal::SetAnimator() { FinalAnimStep::Advance(Animator, _animId, Time, cStep); }

void SecondFinal::StopAnim() { FinalAnimStep::Freeze(Animator); }

} // namespace Zalt::InGame
