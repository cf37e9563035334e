/*
 * Adds up the player's steering each frame while the run has started and the step is active, then
 * finishes that step once. The level's services are looked up again every frame, so no pointer is
 * held across a level change.
 */
#include "gameplay/tutorial/TutorialFinishOnSteer.h"

#include "core/level/GameManager.h"
#include "core/level/Level.h"
#include "core/services/ServiceManager.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/tutorial/InGameTutorialManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zalt::InGame {

void TutorialFinishOnSteer::Update() {
    if (_done || Key.empty()) return;
    auto* game = Core::ServiceManager::Instance ? Core::ServiceManager::Instance->GetCoreManager<Core::GameManager>()
                                                : nullptr;
    // Quietly nothing while a level is being replaced.
    const Level* level = game ? game->GetLevelContainer() : nullptr;
    if (!level || !level->ContainsKey<InGameTutorialManager>() || !level->ContainsKey<InGameCharacterManager>()) return;
    auto* tutorials = level->Get<InGameTutorialManager>();
    auto* characters = level->Get<InGameCharacterManager>();
    if (!tutorials || !characters || !characters->IsStart() || !tutorials->IsActiveTutorial(Key)) return;
    // Absolute values make left and right add up instead of cancelling: 20, -30 and 10 give 60,
    // which reaches the default Distance.
    _steered += std::abs(characters->GetHorizontal());
    // A Distance below 1, even zero or negative, counts as 1, so the step cannot end before any
    // steering.
    if (_steered < std::max(1.0f, Distance)) return;
    // Nothing resets this, so the component finishes its step at most once.
    _done = true;
    const std::vector<std::string> keys{Key};
    tutorials->Finish(false, &keys);
}

} // namespace Zalt::InGame
