/*
 * Adds up the player's steering and ends the step once the sum is large enough. Frames before the
 * run starts or while another step is showing add nothing.
 */
#include "gameplay/tutorial/TutorialFinishOnSteer.h"

#include "core/level/GameManager.h"
#include "core/level/Level.h"
#include "core/services/MainServices.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/tutorial/InGameTutorialManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zalt::InGame {

void TutorialFinishOnSteer::Update() {
    if (_done || Key.empty()) return;
    // Quietly nothing while a level is being replaced.
    const LevelServices* level = Core::Services(*this).Game.Services();
    if (!level) return;
    InGameTutorialManager& tutorials = level->Tutorial;
    const InGameCharacterManager& characters = level->Character;
    if (!characters.IsStart() || !tutorials.IsActiveTutorial(Key)) return;
    // Absolute values, so left and right do not cancel out: -20 and then 40 count as 60.
    _steered += std::abs(characters.GetHorizontal());
    // The floor of 1 keeps a Distance of 0 from ending the step without any steering.
    if (_steered < std::max(1.0f, Distance)) return;
    _done = true;
    const std::vector<std::string> keys{Key};
    tutorials.Finish(false, &keys);
}

} // namespace Zalt::InGame
