/*
 * Ends a tutorial step when the character enters a trigger, or a little later if the step was not
 * showing yet. OnTriggerEnter marks the zone as passed and tries FinishStep at once; Update then
 * watches for the step to become active, counts its time and calls FinishStep again. Finish
 * compares the key, so a try during another step changes nothing.
 */
#include "gameplay/tutorial/TutorialFinishZone.h"

#include "core/level/GameManager.h"
#include "core/level/Level.h"
#include "core/services/MainServices.h"
#include "engine/core/Log.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "gameplay/character/Character.h"
#include "gameplay/tutorial/InGameTutorialManager.h"

namespace Zalt::InGame {

InGameTutorialManager* TutorialFinishZone::Tutorials() const {
    const LevelServices* level = Core::Services(*this).Game.Services();
    return level ? &level->Tutorial : nullptr;
}

void TutorialFinishZone::Awake() { _keys.assign(1, Key); }

void TutorialFinishZone::FinishStep() {
    if (Key.empty()) {
        Engine::Log::Error("TutorialFinishZone on '{}': Key is empty; it finishes nothing", GetGameObject().Name());
        return;
    }
    InGameTutorialManager* tutorials = Tutorials();
    if (!tutorials) return;
    if (_keys.size() != 1 || _keys.front() != Key) _keys.assign(1, Key); // a key changed after the build
    tutorials->Finish(false, &_keys);
}

void TutorialFinishZone::Update() {
    if (!_passed || Key.empty()) return;
    InGameTutorialManager* tutorials = Tutorials();
    if (!tutorials || !tutorials->IsActiveTutorial(Key)) return;
    // Adds up only frames in which the step is active: at 0.5 s a frame, the sixth reaches the
    // limit of 3.
    _lateFor += GetWorld().GetClock().DeltaTime();
    if (_lateFor < cLateSeconds) return;
    _passed = false;
    FinishStep();
}

void TutorialFinishZone::OnTriggerEnter(Engine::Collider& other) {
    if (!other.GetGameObject().GetComponentInParent<Character>()) return;
    // Set whether or not the finish below takes effect; if it does, the step is no longer active
    // and Update has nothing to count.
    _passed = true;
    FinishStep();
}

} // namespace Zalt::InGame
