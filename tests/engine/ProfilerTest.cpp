/*
 * Checks the profiler from two sides: driven by hand, for its counter list and the pairing of
 * frame begin and end, and driven by a world whose step opens and closes the frames. Names, ids
 * and the snapshot address the same entries, kept in order of creation with the built-in ones
 * first. Times depend on the machine, so measurements are compared with each other or with zero,
 * not with fixed numbers.
 */
#include "support/WorldFixture.h"

#include "engine/core/Profiler.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

TEST(ProfilerTest, BuiltInAndNamedCounters) {
    Profiler profiler;
    // The order counts: the names are compared element by element, and indices 6 and 7 further
    // down rest on these six coming first.
    const std::vector<std::string> builtIn = {Profiler::cMainThread,      Profiler::cFrameWork,
                                              Profiler::cSystemUsedMemory, Profiler::cHeapUsedMemory,
                                              Profiler::cHeapReservedMemory, Profiler::cDrawCalls};
    EXPECT_EQ(profiler.CounterNames(), builtIn);
    EXPECT_FALSE(profiler.HasCounter("Pooled Balls"));
    EXPECT_EQ(profiler.Counter("Pooled Balls"), 0.0);

    // Setting an unknown name creates the counter, and setting it again overwrites: 12 and then 13
    // reads 13, not 25.
    profiler.SetCounter("Pooled Balls", 12);
    profiler.SetCounter(Profiler::cDrawCalls, 40);
    profiler.SetCounter("Pooled Balls", 13);
    EXPECT_EQ(profiler.Counter("Pooled Balls"), 13.0);
    EXPECT_EQ(profiler.Counter(Profiler::cDrawCalls), 40.0);

    const CounterId tweens = profiler.DefineCounter("Engine", "Live Tweens", CounterUnit::Count);
    // The name alone identifies a counter. The second definition gets the first one's id, and its
    // own category and unit are dropped, as counters[7] shows below.
    EXPECT_EQ(profiler.DefineCounter("Other", "Live Tweens", CounterUnit::Bytes).index, tweens.index);
    profiler.SetCounter(tweens, 5);
    EXPECT_EQ(profiler.Counter("Live Tweens"), 5.0);
    EXPECT_EQ(profiler.FindCounter("Live Tweens").index, tweens.index);

    std::vector<std::string> expected = builtIn;
    expected.push_back("Pooled Balls");
    expected.push_back("Live Tweens");
    EXPECT_EQ(profiler.CounterNames(), expected);

    const std::vector<CounterInfo> counters = profiler.Counters();
    EXPECT_EQ(counters[0].category, "Internal");
    EXPECT_STREQ(CounterUnitName(counters[0].unit), "Time Nanoseconds");
    // Created through SetCounter() by name, which passes no category or unit, so the defaults
    // apply.
    EXPECT_EQ(counters[6].category, Profiler::cDefaultCategory);
    EXPECT_EQ(counters[6].unit, CounterUnit::Undefined);
    EXPECT_EQ(counters[7].category, "Engine");
    EXPECT_EQ(counters[7].unit, CounterUnit::Count);
    EXPECT_EQ(counters[7].value, 5.0);
}

class ProfilerWorldTest : public TestSupport::WorldFixture {};

TEST_F(ProfilerWorldTest, FramesAndMemoryAreMeasuredByTheWorldStep) {
    Profiler& profiler = World().GetProfiler();
    EXPECT_EQ(profiler.FrameCount(), 0);
    Step();
    EXPECT_EQ(profiler.FrameCount(), 1);
    EXPECT_GE(profiler.LastFrameMs(), 0.0);
    EXPECT_EQ(profiler.LastFrameIntervalMs(), profiler.LastFrameMs()); // stands in until frame 2
    EXPECT_GT(profiler.ResidentBytes(), 0u);
    // The counter and the getter must report the same sample; a fresh reading for either could
    // differ between the two calls.
    EXPECT_EQ(profiler.Counter(Profiler::cSystemUsedMemory), static_cast<double>(profiler.ResidentBytes()));
    EXPECT_EQ(profiler.Counter(Profiler::cHeapUsedMemory), static_cast<double>(profiler.HeapUsedBytes()));
    EXPECT_LE(profiler.HeapUsedBytes(), profiler.HeapReservedBytes());

    Step(3);
    EXPECT_EQ(profiler.FrameCount(), 4);
    // A frame's interval runs from its start to the next start, so it holds the frame's work.
    EXPECT_GE(profiler.LastFrameIntervalMs(), 0.0);
    // The counter holds nanoseconds and the getter milliseconds, so 2 ms reads as 2000000.
    EXPECT_EQ(profiler.Counter(Profiler::cMainThread), profiler.LastFrameIntervalMs() * 1e6);
    EXPECT_EQ(profiler.Counter(Profiler::cFrameWork), profiler.LastFrameMs() * 1e6);
    EXPECT_GE(profiler.AverageFrameMs(), 0.0);
    EXPECT_GE(profiler.AverageFrameIntervalMs(), 0.0);
}

TEST(ProfilerTest, IntervalSpansTheWholeFrame) {
    Profiler profiler;
    profiler.BeginFrame();
    profiler.EndFrame();
    // The second start completes the first frame's interval, while LastFrameMs() still holds that
    // frame's work. After the next EndFrame() the two values would belong to different frames.
    profiler.BeginFrame();
    EXPECT_GE(profiler.LastFrameIntervalMs(), profiler.LastFrameMs());
    profiler.EndFrame();
    profiler.EndFrame(); // an unmatched end is ignored
    EXPECT_EQ(profiler.FrameCount(), 2);
}

} // namespace
