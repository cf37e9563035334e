/*
 * Hands each weld to the shared step helper with its own time, so successive welds go on along the
 * clip.
 */
#include "progression/final/FirstFinal.h"

#include "progression/final/FinalAnimStep.h"

namespace Zalt::InGame {

void FirstFinal::PlayAnim() { FinalAnimStep::Advance(_animator, _animName, _time, cStep); }

void FirstFinal::StopAnim() { FinalAnimStep::Freeze(_animator); }

} // namespace Zalt::InGame
