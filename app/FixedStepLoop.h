#pragma once
#include "app/RunOptions.h"

#include <cstdint>

namespace WeldRun {

// The game's clock for every runner (window, headless, browser): the real time of each rendered
// frame goes into an accumulator, and the world advances in fixed steps of cStepSeconds, one
// World::Step each, so the same input plays the same run whatever the display does. A frame
// shorter than a step runs none (the caller draws the same state again); a stall runs at most
// cMaxStepsPerFrame steps and the time beyond them is dropped, so a slow machine slows the game
// down instead of spiralling. The caller renders after Advance. No platform library here.
class FixedStepLoop {
public:
    static constexpr float cStepSeconds = 1.0f / 60.0f;
    static constexpr int cMaxStepsPerFrame = 4;

    // stepLimit: steps to run in all before Done(); 0 or less for no limit. beforeStep runs just
    // before every World::Step (input scripts, the window's events).
    FixedStepLoop(Engine::World& world, int64_t stepLimit, FrameHook beforeStep);

    // Adds one rendered frame's real time (seconds; a negative or non-finite time counts as 0)
    // and runs the steps that are due. Stops early once the world asks to quit (after that
    // step), the limit is reached or Stop() is called (before the next step). Returns the steps
    // run.
    int Advance(double frameSeconds);
    // No more steps: the window was closed.
    void Stop() { mStopped = true; }
    bool Done() const;
    int64_t Steps() const { return mSteps; }

private:
    // Time is summed in double; a frame within a microsecond of a whole step counts as one.
    static constexpr double cTolerance = 1e-6;

    Engine::World& mWorld;
    int64_t mStepLimit;
    FrameHook mBeforeStep;
    double mAccumulated = 0.0;
    int64_t mSteps = 0;
    bool mStopped = false;
};

} // namespace WeldRun
