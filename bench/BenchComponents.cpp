/*
 * Supplies the moving parts of a benchmark scene: objects that circle, routines that wait forever,
 * and short-lived routines and tweens made anew each frame. All of them add to counters reached
 * through a BenchStats pointer, so that object must outlive the components and their callbacks.
 */
#include "bench/BenchComponents.h"

#include "engine/World.h"
#include "engine/routine/RoutineWaits.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace Bench {

void Mover::Update() {
    mAngle += mSpeed * GetWorld().GetClock().DeltaTime();
    GetTransform().SetPosition(mCentre + Engine::Vec3(std::cos(mAngle), 0.0f, std::sin(mAngle)) * mRadius);
}

void Mover::OnTriggerEnter(Engine::Collider& /*other*/) { ++mStats->triggerEnters; }

void TriggerReceiver::OnTriggerEnter(Engine::Collider& /*other*/) { ++mStats->receiverEnters; }

void RoutineHost::Begin(RoutineKind kind, float seconds) {
    switch (kind) {
    case RoutineKind::NextFrame:
        StartRoutine(EveryFrame());
        break;
    case RoutineKind::Seconds:
        StartRoutine(EverySeconds(seconds));
        break;
    case RoutineKind::EndOfFrame:
        StartRoutine(EveryEndOfFrame());
        break;
    }
}

Engine::Routine RoutineHost::EveryFrame() {
    for (;;) {
        ++mStats->routineResumes;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine RoutineHost::EverySeconds(float seconds) {
    const Engine::WaitForSeconds wait{seconds};
    for (;;) {
        ++mStats->routineResumes;
        co_await wait;
    }
}

Engine::Routine RoutineHost::EveryEndOfFrame() {
    for (;;) {
        ++mStats->routineResumes;
        co_await Engine::WaitForEndOfFrame{};
    }
}

void Spawner::Update() {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    for (int i = 0; i < mPerFrame; ++i) {
        // The callback below copies the stats pointer instead of capturing this. All the tweens
        // animate the same mValue, whose final value does not matter.
        StartRoutine(Brief());
        tweens.Value(mValue, static_cast<float>(i), 0.1f).OnComplete([stats = mStats] { ++stats->tweensCompleted; });
    }
}

// Adds two to routineResumes over its life, one for the first run and one after the wait.
Engine::Routine Spawner::Brief() {
    ++mStats->routineResumes;
    co_await Engine::NextFrame{};
    ++mStats->routineResumes;
}

} // namespace Bench
