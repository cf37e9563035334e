/*
 * Drives coroutine routines through a world stepped by hand and checks in which frame and in which
 * order they resume. Small routines wait on something, then append a "name@frame" note to a shared
 * journal; the tests start them on a component, call Step and compare the journal with the
 * sequence they expect. StartRoutine runs a body up to its first wait before it returns, so a note
 * written before any wait carries the current frame. At time scale 1 a step adds 1/60 s, which
 * turns waits in seconds into frame numbers. Live-frame counts check for leaks.
 */
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/routine/FrameAllocator.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TweenManager.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

class Host : public Component {};

std::string At(const World& world, const std::string& what) {
    return fmt::format("{}@{}", what, world.GetClock().FrameCount());
}

// Notes "<name>@<frame>" after each of `times` next-frame waits.
Routine Ticker(Journal& journal, const World& world, std::string name, int times) {
    // The wait comes before the note, so a ticker started in frame 0 with `times` 2 writes at
    // frames 1 and 2 and ends within frame 2. `name` is a copy, while `journal` and `world` are
    // references that must outlive the routine.
    for (int i = 0; i < times; ++i) {
        co_await NextFrame{};
        journal.push_back(At(world, name));
    }
}

Routine Seconds(Journal& journal, const World& world, std::string name, float seconds) {
    co_await WaitForSeconds{seconds};
    journal.push_back(At(world, name));
}

// If `other` is no longer running, co_await does not suspend and the note is written before
// StartRoutine returns.
Routine AwaitEnd(Journal& journal, const World& world, std::string name, RoutineHandle other) {
    co_await other;
    journal.push_back(At(world, name));
}

Routine Throw(int waitsFirst) {
    for (int i = 0; i < waitsFirst; ++i) co_await NextFrame{};
    throw std::runtime_error("boom");
}

// A chain of `depth` nested routines whose innermost one waits `frames` frames.
Routine Nest(int depth, int frames) {
    // Each level is a coroutine of its own, so Nest(40, n) holds 41 coroutine frames once it
    // waits: depths 40 down to 0, with the waiting loop at depth 0.
    if (depth > 0)
        co_await Nest(depth - 1, frames);
    else
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

// Starts a next-frame ticker on its own object in the frame given.
class StartsInUpdate : public Component {
public:
    StartsInUpdate(Journal& journal, int64_t frame) : mJournal(journal), mFrame(frame) {}

protected:
    void Update() override {
        // Comparing for equality starts the ticker in a single frame. Update runs ahead of the
        // routine step of the same frame, so this wait begins before that frame's resumes.
        if (GetWorld().GetClock().FrameCount() == mFrame) StartRoutine(Ticker(mJournal, GetWorld(), "hook", 2));
    }

private:
    Journal& mJournal;
    int64_t mFrame;
};

// The journal outlives the world, so routines ended at shutdown still have somewhere to write.
struct RoutineJournalHolder {
    Journal journal;
};

// The journal holder is listed first because bases are destroyed in reverse order: the world goes
// first, then the journal. Swapped, routines ending at shutdown would write to a dead journal.
class RoutineTest : public RoutineJournalHolder, public TestSupport::WorldFixture {
protected:
    Host& MakeHost(const std::string& name = "host") { return Scene().CreateObject(name).AddComponent<Host>(); }
    RoutineScheduler& Routines() { return World().Routines(); }
    // The allocator's statistics are not tied to one world, so tests take the count before they
    // start anything and compare with that rather than with zero.
    static size_t LiveFrames() { return FrameAllocator::Stats().liveFrames; }
};

TEST_F(RoutineTest, SecondWaitsResumeAtTheFirstFrameTheirTimeHasCome) {
    struct Case {
        float seconds;
        int64_t frame;
    };
    // The expected frame is seconds times 60 rounded up, with 1 as the least: 0.51 s is 30.6
    // frames and resumes at 31, while 0 and -1 s still wait for the next frame.
    const Case cases[] = {{0.5f, 30}, {0.1f, 6},  {1.0f / 60.0f, 1},
                          {0.0f, 1},  {1.0f, 60}, {0.51f, 31},
                          {-1.0f, 1}, {std::numeric_limits<float>::quiet_NaN(), 1}}; // NaN: logged, waits 0 s
    struct Resume {
        int64_t frame = -1;
        double time = -1.0;
        int count = 0;
    };
    std::vector<Resume> resumes(std::size(cases));
    // A lambda coroutine keeps its captures in the closure object and not in its coroutine frame,
    // so what it needs comes in as parameters. `resume` refers into the vector, which must not
    // grow while a wait is pending. `World` is qualified because the fixture's World() hides the
    // type name here.
    auto wait = [](Resume& resume, const Engine::World& world, float seconds) -> Routine {
        co_await WaitForSeconds{seconds};
        resume.frame = world.GetClock().FrameCount();
        resume.time = world.GetClock().Time();
        ++resume.count;
    };
    Host& host = MakeHost();
    Log::Capture capture;
    for (size_t i = 0; i < std::size(cases); ++i) host.StartRoutine(wait(resumes[i], World(), cases[i].seconds));
    EXPECT_TRUE(capture.Contains("NaN", Log::Level::Error));
    // The longest wait ends at frame 60; the extra step gives a second resume the chance to show
    // up in `count`.
    Step(61);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(fmt::format("{} s", cases[i].seconds));
        EXPECT_EQ(resumes[i].count, 1);
        EXPECT_EQ(resumes[i].frame, cases[i].frame);
        EXPECT_NEAR(resumes[i].time, static_cast<double>(cases[i].frame) / 60.0, 1e-5);
    }

    // Counted from the time of the wait, not from the start of the world.
    Step(9); // time 70/60
    host.StartRoutine(Seconds(journal, World(), "late", 0.5f));
    // The wait begins at frame 70 and lasts 30 frames, so 29 steps reach frame 99 with nothing
    // written and the next one resumes it at 100.
    Step(29);
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, Journal{"late@100"});
}

TEST_F(RoutineTest, OneWaitObjectCanBeAwaitedAgainAndAgain) {
    struct Blinker : Component {
        // Shared by three awaits in turn, so it has to hold the duration and not a deadline: 0.1 s
        // is 6 frames, counted afresh from frames 0, 6 and 12.
        WaitForSeconds mWaitForSecond{0.1f};
        Routine Blink(Journal& journal) {
            for (int i = 0; i < 3; ++i) {
                co_await mWaitForSecond;
                journal.push_back(At(GetWorld(), "blink"));
            }
        }
    };
    auto& blinker = Scene().CreateObject("blinker").AddComponent<Blinker>();
    blinker.StartRoutine(blinker.Blink(journal));
    Step(20);
    EXPECT_EQ(journal, (Journal{"blink@6", "blink@12", "blink@18"}));
}

TEST_F(RoutineTest, NextFrameWaitsResumeOncePerFrameFromTheFollowingFrame) {
    Host& host = MakeHost();
    host.StartRoutine(Ticker(journal, World(), "tick", 3));
    // A wait begun in a per-frame hook skips that frame's own routine step.
    host.GetGameObject().AddComponent<StartsInUpdate>(journal, 2);
    Step(4);
    // In frame 3 "hook" goes first: it began its wait in frame 2's step 3, before "tick" did in step 4.
    EXPECT_EQ(journal, (Journal{"tick@1", "tick@2", "hook@3", "tick@3", "hook@4"}));
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ResumeOrderIsTheOrderOfSuspension) {
    Host& host = MakeHost();
    for (const char* name : {"c", "a", "b"}) host.StartRoutine(Ticker(journal, World(), name, 1));
    // "next" waits again in frame 1, after "seconds" began its wait in frame 0: in frame 2,
    // "seconds" goes first.
    host.StartRoutine(Ticker(journal, World(), "next", 2));
    // 1.5 frames falls between two frame times, so rounding cannot move the resume off frame 2.
    host.StartRoutine(Seconds(journal, World(), "seconds", 1.5f / 60.0f));
    Step(2);
    EXPECT_EQ(journal, (Journal{"c@1", "a@1", "b@1", "next@1", "seconds@2", "next@2"}));
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParentAndHandBackInTheSameStep) {
    const size_t framesBefore = LiveFrames();
    auto child = [](Journal& journal, const Engine::World& world) -> Routine {
        journal.push_back(At(world, "child begins"));
        co_await NextFrame{};
        journal.push_back(At(world, "child ends"));
    };
    // `child` is a capture and is used again after the first suspension, so the `parent` closure
    // has to stay alive until the routine ends; as a local of the test body it does.
    auto parent = [child](Journal& journal, const Engine::World& world) -> Routine {
        journal.push_back(At(world, "parent begins"));
        co_await child(journal, world);
        journal.push_back(At(world, "parent goes on"));
        Routine named = child(journal, world);
        co_await named;
        journal.push_back(At(world, "parent ends"));
    };
    const RoutineHandle handle = MakeHost().StartRoutine(parent(journal, World()));
    EXPECT_EQ(journal, (Journal{"parent begins@0", "child begins@0"}));
    EXPECT_EQ(Routines().RunningCount(), 1u); // nested routines are part of their parent
    Step(2);
    EXPECT_EQ(journal, (Journal{"parent begins@0", "child begins@0", "child ends@1", "parent goes on@1",
                                "child begins@1", "child ends@2", "parent ends@2"}));
    EXPECT_FALSE(Routines().IsRunning(handle));
    EXPECT_EQ(LiveFrames(), framesBefore);

    // Stopping a deep chain frees every frame of it.
    const RoutineHandle deep = MakeHost().StartRoutine(Nest(40, 1000));
    EXPECT_EQ(LiveFrames(), framesBefore + 41);
    Step();
    // The chain is stopped while its innermost routine still waits, so the 41 frames have to be
    // freed without any of the bodies running to their end.
    Routines().Stop(deep);
    EXPECT_EQ(LiveFrames(), framesBefore);
}

TEST_F(RoutineTest, AwaitingAHandleResumesRightAfterThatRoutineEnds) {
    Host& host = MakeHost();
    const RoutineHandle ticker = host.StartRoutine(Ticker(journal, World(), "ticker", 2));
    host.StartRoutine(AwaitEnd(journal, World(), "after ticker", ticker));
    const RoutineHandle forever = host.StartRoutine(Ticker(journal, World(), "forever", 1000));
    host.StartRoutine(AwaitEnd(journal, World(), "after forever", forever));
    // In frame 2 "after ticker" runs straight after "ticker" and ahead of "forever": a routine
    // awaiting a handle is resumed by the end of the other, not by its place in the order of
    // waits.
    Step(2);
    EXPECT_EQ(journal, (Journal{"ticker@1", "forever@1", "ticker@2", "after ticker@2", "forever@2"}));

    journal.clear();
    Routines().Stop(forever); // a stopped routine has ended too
    // No step lies between the stop and this check, so the waiter was resumed inside Stop, still
    // in frame 2.
    EXPECT_EQ(journal, Journal{"after forever@2"});

    // Ended, stale and default handles do not wait at all.
    journal.clear();
    host.StartRoutine(AwaitEnd(journal, World(), "ended", ticker));
    host.StartRoutine(AwaitEnd(journal, World(), "default", RoutineHandle{}));
    EXPECT_EQ(journal, (Journal{"ended@2", "default@2"}));
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitingOnATweenResumesInTheTweenStepOnceItIsDone) {
    auto awaitTween = [](Journal& journal, const Engine::World& world, std::string name, Tween tween) -> Routine {
        co_await tween;
        journal.push_back(At(world, name));
    };
    float finishingValue = 0.0f;
    float killedValue = 0.0f;
    Journal* notes = &journal;
    const Engine::World* world = &World();
    Tween finishing = World().Tweens().Value(finishingValue, 1.0f, 0.1f).OnComplete([notes, world] {
        notes->push_back(At(*world, "callback"));
    });
    Tween killed = World().Tweens().Value(killedValue, 1.0f, 10.0f);
    Host& host = MakeHost();
    host.StartRoutine(awaitTween(journal, World(), "finished", finishing));
    host.StartRoutine(awaitTween(journal, World(), "killed", killed));
    host.StartRoutine(awaitTween(journal, World(), "stale", Tween{})); // a dead tween does not wait
    EXPECT_EQ(journal, Journal{"stale@0"});

    Step(2);
    killed.Kill();
    EXPECT_EQ(journal, Journal{"stale@0"}); // the kill releases it in the next tween step
    Step();
    EXPECT_EQ(journal, (Journal{"stale@0", "killed@3"}));

    Step(10);
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[2].substr(0, 9), "callback@");
    // "callback" has 8 characters, so substr(8) is the stamp from the "@" on: "callback@6" gives
    // "@6", and "finished@6" is expected. The frame number itself is left open.
    EXPECT_EQ(journal[3], "finished" + journal[2].substr(8)); // same frame, after the callback
    EXPECT_EQ(finishingValue, 1.0f);
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheHostEndsItsRoutinesForGood) {
    GameObject& parent = Scene().CreateObject("parent");
    Host& host = Scene().CreateObject("child", &parent.GetTransform()).AddComponent<Host>();
    const RoutineHandle handle = host.StartRoutine(Ticker(journal, World(), "tick", 100));
    Step();
    parent.SetActive(false);
    // Checked without a step: SetActive ends the routines before it returns. Reactivating does not
    // bring them back, which the three later steps show by adding no tick.
    EXPECT_FALSE(Routines().IsRunning(handle));
    EXPECT_EQ(Routines().RunningCount(), 0u);
    parent.SetActive(true);
    Step(3);
    EXPECT_EQ(journal, Journal{"tick@1"});

    // Starting on an inactive object is refused with an error naming it.
    parent.SetActive(false);
    Log::Capture capture;
    const RoutineHandle refused = host.StartRoutine(Ticker(journal, World(), "never", 1));
    EXPECT_FALSE(refused.Valid());
    EXPECT_TRUE(capture.Contains("'child'", Log::Level::Error));
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutinesAtTheEndOfTheFrame) {
    const size_t framesBefore = LiveFrames();
    Host& host = MakeHost("doomed");
    Host& other = MakeHost("other");
    const RoutineHandle handle = host.StartRoutine(Ticker(journal, World(), "doomed", 100));
    other.StartRoutine(Ticker(journal, World(), "other", 3));
    // Both routines are started before this call, so "doomed" still gets its resume in frame 1 and
    // is ended at the end of that frame, long before its 100 ticks.
    Scene().Destroy(host.GetGameObject());
    {
        Log::Capture capture; // nothing new starts on an object on its way out
        EXPECT_FALSE(host.StartRoutine(Ticker(journal, World(), "never", 1)).Valid());
        EXPECT_TRUE(capture.Contains("'doomed'", Log::Level::Error));
    }
    EXPECT_TRUE(Routines().IsRunning(handle)); // the object lives until the end of the frame
    Step(3);
    EXPECT_FALSE(Routines().IsRunning(handle));
    EXPECT_EQ(journal, (Journal{"doomed@1", "other@1", "other@2", "other@3"}));
    // Covers the refused Ticker as well: calling it already made a coroutine, whose frame must be
    // given back although the start was refused.
    EXPECT_EQ(LiveFrames(), framesBefore);
}

TEST_F(RoutineTest, StoppingByHandleOrFromInsideIsSafe) {
    const size_t framesBefore = LiveFrames();
    Host& host = MakeHost();
    const RoutineHandle first = host.StartRoutine(Ticker(journal, World(), "first", 100));
    host.StartRoutine(Ticker(journal, World(), "second", 2));
    Step();
    Routines().Stop(first);
    Step(2);
    EXPECT_EQ(journal, (Journal{"first@1", "second@1", "second@2"}));

    // Another host's routine is not this component's to stop.
    Host& stranger = MakeHost("stranger");
    const RoutineHandle kept = host.StartRoutine(Ticker(journal, World(), "kept", 1));
    stranger.StopRoutine(kept);
    EXPECT_TRUE(Routines().IsRunning(kept));
    host.StopRoutine(kept);
    EXPECT_FALSE(Routines().IsRunning(kept));

    // Stopping itself: the routine runs on to its next wait, then it is gone.
    journal.clear();
    // The stop takes effect at the next suspension, as the body is still running when it asks for
    // it: "after" is written, and the NextFrame wait is never resumed.
    auto stopsItself = [](Journal& journal, Component& self) -> Routine {
        journal.push_back("before");
        self.StopAllRoutines();
        journal.push_back("after");
        co_await NextFrame{};
        journal.push_back("never");
    };
    host.StartRoutine(stopsItself(journal, host));
    // Deactivating its own object from inside a nested routine ends the whole chain.
    auto deactivates = [](Journal& journal, GameObject& object) -> Routine {
        co_await NextFrame{};
        object.SetActive(false);
        journal.push_back("deactivated");
        // The object went inactive above, so this wait is where the chain ends. `outer` awaits
        // this routine and must end with it instead of being resumed, or it would write "never".
        co_await WaitForEndOfFrame{};
        journal.push_back("never");
    };
    auto outer = [deactivates](Journal& journal, GameObject& object) -> Routine {
        co_await deactivates(journal, object);
        journal.push_back("never");
    };
    Host& self = MakeHost("self");
    self.StartRoutine(outer(journal, self.GetGameObject()));
    Step(3);
    EXPECT_EQ(journal, (Journal{"before", "after", "deactivated"}));
    EXPECT_EQ(Routines().RunningCount(), 0u);
    EXPECT_EQ(LiveFrames(), framesBefore);
}

TEST_F(RoutineTest, StaleHandlesAreHarmless) {
    Host& host = MakeHost();
    auto immediate = []() -> Routine { co_return; };
    // With no wait in its body the routine is over when StartRoutine returns. The handle is still
    // Valid(): that tells an issued handle from a default or refused one, not whether the routine
    // runs.
    const RoutineHandle ended = host.StartRoutine(immediate());
    EXPECT_TRUE(ended.Valid());
    EXPECT_FALSE(Routines().IsRunning(ended));

    const RoutineHandle reused = host.StartRoutine(Ticker(journal, World(), "tick", 1));
    EXPECT_EQ(reused.Index(), ended.Index()); // the slot was recycled...
    EXPECT_NE(reused, ended);                 // ...under a new generation
    // Both stops carry the old generation while the slot holds a running routine; acting on the
    // index alone would end "tick".
    Routines().Stop(ended);
    host.StopRoutine(ended);
    EXPECT_EQ(Routines().HostOf(ended), nullptr);
    EXPECT_EQ(Routines().HostOf(reused), &host);
    EXPECT_TRUE(Routines().IsRunning(reused));

    const RoutineHandle none;
    EXPECT_FALSE(none.Valid());
    EXPECT_FALSE(Routines().IsRunning(none));
    Routines().Stop(none);
    Step();
    EXPECT_EQ(journal, Journal{"tick@1"});
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
    auto throwsNested = []() -> Routine {
        co_await NextFrame{};
        // Throws in frame 2: one wait here and one inside Throw. The exception passes from the
        // nested routine into this one and escapes it, so the chain logs a single error.
        co_await Throw(1);
    };
    auto catchesNested = [](Journal& journal) -> Routine {
        try {
            co_await Throw(0);
        } catch (const std::runtime_error& error) {
            journal.push_back(std::string("caught ") + error.what());
        }
        co_await NextFrame{};
        journal.push_back("went on");
    };
    auto throwsOther = []() -> Routine {
        co_await NextFrame{};
        throw 42;
    };
    Host& host = MakeHost("thrower");
    host.StartRoutine(Ticker(journal, World(), "bystander", 3));
    Log::Capture capture;
    const RoutineHandle handles[] = {host.StartRoutine(Throw(0)), host.StartRoutine(Throw(2)),
                                     host.StartRoutine(throwsNested()), host.StartRoutine(throwsOther())};
    host.StartRoutine(catchesNested(journal));
    EXPECT_FALSE(Routines().IsRunning(handles[0]));
    Step(3);
    for (const RoutineHandle& handle : handles) EXPECT_FALSE(Routines().IsRunning(handle));
    // One per handle: Throw(0) during its start, throwsOther in frame 1, Throw(2) and throwsNested
    // in frame 2. catchesNested adds none, as it handles its own exception.
    EXPECT_EQ(capture.Count(Log::Level::Error), 4u);
    EXPECT_TRUE(capture.Contains("'thrower'", Log::Level::Error));
    EXPECT_TRUE(capture.Contains("boom", Log::Level::Error));
    EXPECT_TRUE(capture.Contains("unknown type", Log::Level::Error));
    EXPECT_EQ(journal, (Journal{"caught boom", "bystander@1", "went on", "bystander@2", "bystander@3"}));
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsSecondWaitsButNotNextFrameWaits) {
    World().GetClock().SetTimeScale(0.0f);
    Host& host = MakeHost();
    host.StartRoutine(Seconds(journal, World(), "seconds", 0.1f));
    host.StartRoutine(Ticker(journal, World(), "tick", 30));
    Step(30);
    EXPECT_EQ(journal.size(), 30u);
    EXPECT_EQ(journal.back(), "tick@30");
    World().GetClock().SetTimeScale(1.0f);
    // Scaled time stood still for 30 frames, so the full 0.1 s, 6 frames, is left: five steps are
    // not enough and the sixth resumes it at frame 36.
    Step(5);
    EXPECT_EQ(journal.back(), "tick@30");
    Step();
    EXPECT_EQ(journal.back(), "seconds@36");
}

TEST_F(RoutineTest, RecycledFramesMeanNoSystemAllocationsInSteadyState) {
    Host& host = MakeHost();
    auto cycle = [&] {
        for (int i = 0; i < 20; ++i) {
            // A cycle gives frames back in two ways: the tickers run to their end, and the Nest
            // chains are cut off by StopAllRoutines. It makes 20 tickers and 20 chains of 4, so
            // 100 coroutine frames, the same kinds each time, which lets the free lists serve
            // later rounds.
            host.StartRoutine(Ticker(journal, World(), "t", 2));
            host.StartRoutine(Nest(3, 1000));
        }
        Step(3);
        host.StopAllRoutines();
        journal.clear();
    };
    cycle(); // warm-up: the free lists fill
    const size_t allocated = FrameAllocator::Stats().systemAllocations;
    for (int round = 0; round < 5; ++round) cycle();
    EXPECT_EQ(FrameAllocator::Stats().systemAllocations, allocated);
    EXPECT_EQ(Routines().RunningCount(), 0u);
}

} // namespace
