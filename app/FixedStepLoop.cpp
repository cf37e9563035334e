/*
 * Banks the real time of frames and pays it out in whole world steps. Advance spends the bank
 * while Done is false; Done joins three ways to stop: Stop, a quit asked of the world and the step
 * limit.
 */
#include "app/FixedStepLoop.h"

#include "core/debug/FpsDisplay.h"
#include "engine/World.h"
#include "engine/core/Profiler.h"

#include <cmath>
#include <utility>

namespace WeldRun {

FixedStepLoop::FixedStepLoop(Engine::World& world, int64_t stepLimit, FrameHook beforeStep)
    : mWorld(world), mStepLimit(stepLimit), mBeforeStep(std::move(beforeStep)) {}

bool FixedStepLoop::Done() const {
    return mStopped || mWorld.QuitRequested() || (mStepLimit > 0 && mSteps >= mStepLimit);
}

int FixedStepLoop::Advance(double frameSeconds) {
    if (std::isfinite(frameSeconds) && frameSeconds > 0.0) {
        mAccumulated += frameSeconds;
        mWorld.GetProfiler().SetCounter(Zalt::Core::FpsDisplay::cDisplayFrameCounter, frameSeconds * 1e9);
    }
    const double step = cStepSeconds;
    int ran = 0;
    while (mAccumulated + cTolerance >= step && ran < cMaxStepsPerFrame && !Done()) {
        if (mBeforeStep) mBeforeStep(mWorld);
        if (mStopped) break;
        mWorld.Step(cStepSeconds);
        mAccumulated -= step;
        ++mSteps;
        ++ran;
    }
    // What a stall left beyond the steps allowed is dropped; the phase within a step is kept.
    if (mAccumulated >= step) mAccumulated = std::fmod(mAccumulated, step);
    // A step may start up to a microsecond short, which leaves the sum below zero: 0.05 s runs 3
    // steps and ends a few nanoseconds under.
    if (mAccumulated < 0.0) mAccumulated = 0.0;
    return ran;
}

} // namespace WeldRun
