#pragma once
// Components of the benchmark scenes: a mover for trigger colliders, a trigger receiver and a
// routine host. They count what happens into one shared BenchStats so the benchmarks can report it.
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Bench {

struct BenchStats {
    uint64_t triggerEnters = 0;   // OnTriggerEnter calls seen by movers (one per side of a pair event)
    uint64_t receiverEnters = 0;  // of those, the calls on objects that also carry a TriggerReceiver
    uint64_t routineResumes = 0;  // routine bodies resumed (and first runs)
    uint64_t tweensCompleted = 0; // completion callbacks of the short tweens a Spawner makes
};

// Moves its object every frame on a horizontal circle around a centre, and counts every
// trigger-enter event its object gets.
class Mover final : public Engine::Component {
public:
    Mover(BenchStats& stats, const Engine::Vec3& centre, float radius, float speed, float phase)
        : mStats(&stats), mCentre(centre), mRadius(radius), mSpeed(speed), mAngle(phase) {}

protected:
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    BenchStats* mStats;
    Engine::Vec3 mCentre;
    float mRadius; // metres
    float mSpeed;  // radians per second
    float mAngle;  // radians
};

// A second listener on a few trigger objects, the way a game object's own logic would be.
class TriggerReceiver final : public Engine::Component {
public:
    explicit TriggerReceiver(BenchStats& stats) : mStats(&stats) {}

protected:
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    BenchStats* mStats;
};

enum class RoutineKind { NextFrame, Seconds, EndOfFrame };

// Hosts endless routines, each waiting in a loop.
class RoutineHost final : public Engine::Component {
public:
    explicit RoutineHost(BenchStats& stats) : mStats(&stats) {}

    // Starts one endless routine of that kind; seconds is the wait of a Seconds routine.
    void Begin(RoutineKind kind, float seconds);

private:
    Engine::Routine EveryFrame();
    Engine::Routine EverySeconds(float seconds);
    Engine::Routine EveryEndOfFrame();

    BenchStats* mStats;
};

// Every frame, starts `perFrame` short routines (each waits one frame and ends) and makes
// `perFrame` short tweens (0.1 s, no loops, auto-killed): the churn of a game that keeps making
// effects, so the recycling of routine frames and tween slots is measured too.
class Spawner final : public Engine::Component {
public:
    Spawner(BenchStats& stats, int perFrame) : mStats(&stats), mPerFrame(perFrame) {}

protected:
    void Update() override;

private:
    Engine::Routine Brief();

    BenchStats* mStats;
    int mPerFrame;
    float mValue = 0.0f; // what the short tweens animate
};

} // namespace Bench
