// The fixed-step loop every runner shares: display frame times in, whole steps of 1/60 s out.
#include "support/WorldFixture.h"

#include "app/FixedStepLoop.h"
#include "core/debug/FpsDisplay.h"
#include "engine/core/Profiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using WeldRun::FixedStepLoop;

class FixedStepLoopTest : public TestSupport::WorldFixture {};

// Steps per rendered frame for a few displays; every step is one World::Step of 1/60 s.
TEST_F(FixedStepLoopTest, TurnsFrameTimesIntoWholeSteps) {
    struct Case {
        const char* name;
        double frameTime;
        int frames;
        std::vector<int> firstSteps; // steps run by the first frames
        int64_t totalSteps;
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60.0, 60, {1, 1, 1}, 60},
        {"30 Hz", 1.0 / 30.0, 30, {2, 2, 2}, 60},
        {"144 Hz: most frames only draw", 1.0 / 144.0, 144, {0, 0, 1, 0, 1}, 60},
        {"a stall runs four steps and drops the rest", 1.0, 2, {4, 4}, 8},
        {"no time, or a broken one, runs nothing", std::numeric_limits<double>::quiet_NaN(), 3, {0, 0, 0}, 0},
        {"a clock that went back runs nothing", -0.5, 3, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::World world(Engine::WorldDesc{DataPath(), {}});
        std::vector<float> stepTimes;
        FixedStepLoop loop(world, 0, [&](Engine::World&) {});
        std::vector<int> steps;
        for (int i = 0; i < c.frames; ++i) {
            const int64_t before = world.GetClock().FrameCount();
            steps.push_back(loop.Advance(c.frameTime));
            EXPECT_EQ(world.GetClock().FrameCount() - before, steps.back());
            if (steps.back() > 0) stepTimes.push_back(world.GetClock().UnscaledDeltaTime());
        }
        steps.resize(c.firstSteps.size());
        EXPECT_EQ(steps, c.firstSteps);
        // The display's own frame time is told to the clock (the frame-time label shows it).
        if (c.frameTime > 0.0) {
            EXPECT_DOUBLE_EQ(world.GetProfiler().Counter(Zalt::Core::FpsDisplay::cDisplayFrameCounter), c.frameTime * 1e9);
        }
        EXPECT_EQ(loop.Steps(), c.totalSteps);
        for (float dt : stepTimes)
            EXPECT_EQ(dt, FixedStepLoop::cStepSeconds);
    }
}

// The hook runs before every step; a quit asked for in it still lets that step run, and nothing
// after; a limit and Stop end the loop too.
TEST_F(FixedStepLoopTest, EndsOnQuitLimitOrStop) {
    int hooks = 0;
    FixedStepLoop quitting(World(), 0, [&](Engine::World& w) {
        if (++hooks == 3) w.RequestQuit();
    });
    EXPECT_EQ(quitting.Advance(0.1), 3); // four were due
    EXPECT_TRUE(quitting.Done());
    EXPECT_EQ(quitting.Advance(0.1), 0);
    EXPECT_EQ(World().GetClock().FrameCount(), 3);

    Engine::World limited(Engine::WorldDesc{DataPath(), {}});
    FixedStepLoop limit(limited, 5, nullptr);
    EXPECT_EQ(limit.Advance(0.05), 3);
    EXPECT_EQ(limit.Advance(0.05), 2);
    EXPECT_TRUE(limit.Done());
    EXPECT_EQ(limited.GetClock().FrameCount(), 5);

    Engine::World stopped(Engine::WorldDesc{DataPath(), {}});
    FixedStepLoop* self = nullptr;
    FixedStepLoop stop(stopped, 0, [&](Engine::World&) {
        if (stopped.GetClock().FrameCount() == 1) self->Stop();
    });
    self = &stop;
    EXPECT_EQ(stop.Advance(0.05), 1); // stopped before the second step
    EXPECT_TRUE(stop.Done());
}

// A long uneven run keeps step with game time: 10 s of 5-50 ms frames make 600 steps, give or
// take the one still accumulating.
TEST_F(FixedStepLoopTest, UnevenFramesAddUpToGameTime) {
    FixedStepLoop loop(World(), 0, nullptr);
    double shown = 0.0;
    uint32_t state = 12345;
    while (shown < 10.0) {
        state = state * 1664525u + 1013904223u;
        const double frame = 0.005 + 0.045 * (state >> 8) / double(1u << 24);
        shown += frame;
        loop.Advance(frame);
    }
    EXPECT_NEAR(static_cast<double>(loop.Steps()), shown * 60.0, 1.0);
    EXPECT_NEAR(World().GetClock().Time(), shown, 1.0 / 60.0 + 1e-6);
}

} // namespace
