/*
 * Runs tweens inside a test world and checks the values they write, the callbacks they fire and
 * the moment their handles go dead. Each test creates tweens through the world's manager, advances
 * whole frames with Step and then reads the target. A frame is 1/60 s, so Step(30) is half a
 * second, and expected values follow from that count. The manager drives a tween whether or not
 * its handle is kept; a finished tween is recycled unless auto-kill is off, and one with auto-kill
 * off can be restarted.
 */
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <vector>

using namespace Engine;

namespace {

// Slack for values read in mid-flight, where rounding in the frame times shows. End values are
// compared with EXPECT_EQ instead, because a finished tween must write its exact end.
constexpr float cNear = 1e-4f;

class TweenTest : public TestSupport::WorldFixture {
protected:
    TweenManager& Tweens() { return World().Tweens(); }
};

TEST_F(TweenTest, OneSecondTweenHitsHalfwayAndEndsExactlyOnItsLastFrame) {
    float value = 0.1f;
    int completions = 0;
    // Linear from 0.1 to 0.7, so half a second in the value is 0.1 + 0.5 * 0.6 = 0.4.
    Tween tween = Tweens().Value(value, 0.7f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step(30);
    EXPECT_NEAR(value, 0.4f, cNear);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, cNear);
    Step(29);
    EXPECT_LT(value, 0.7f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsPlaying());
    // Frame 60. Sixty float steps of 1/60 need not add up to exactly 1, yet the tween must finish
    // here with the exact end value, neither a frame late nor a hair short.
    Step();
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive()); // auto-kill: recycled in the completing frame
    Step(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    // No SetEase, so the default applies: half way, OutQuad gives 1 - (1 - 0.5)^2 = 0.75. The
    // dropped handle does not stop the tween.
    Tweens().Value(value, 1.0f, 1.0f);
    Step(30);
    EXPECT_NEAR(value, 0.75f, cNear);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheTweenStarts) {
    float value = 0.0f;
    Tween tween = Tweens().Value(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(15);
    value = 0.5f; // changed during the delay: the tween starts from here
    // 29 of the delay's 30 frames are over. Elapsed() leaves the delay out, so it still reads 0.
    Step(14);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    // Frame 30 uses up the delay. The next 30 frames are half the tween, from the changed start:
    // 0.5 + 0.5 * 0.5 = 0.75.
    Step();
    Step(30);
    EXPECT_NEAR(value, 0.75f, cNear);
    Step(29);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, RelativeEndIsComputedFromTheStartValue) {
    GameObject& object = Scene().CreateObject("mover");
    object.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    // With SetRelative the vector is an offset, added to the position found when the delay ends:
    // (5, 2, 3) + (0, 4, 0) = (5, 6, 3). Adding it at creation would give (1, 6, 3).
    Tween tween = Tweens().Move(object.GetTransform(), {0.0f, 4.0f, 0.0f}, 1.0f).SetRelative().SetDelay(0.25f);
    Step(10);
    object.GetTransform().SetPosition({5.0f, 2.0f, 3.0f}); // moved before the tween starts
    // 10 + 65 frames are the 15 of the delay and the 60 of the move, so the tween ends on the last
    // one.
    Step(65);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(object.GetTransform().Position(), Vec3(5.0f, 6.0f, 3.0f));
}

TEST_F(TweenTest, EaseCurvesAtSamplePoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The Back curves leave the range 0 to 1 on purpose. The three OutBounce samples fall on
    // different arcs of the bounce: at 0.2 the first arc gives 7.5625 * 0.2^2 = 0.3025.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},    {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InSine, 0.5f, 0.292893f},     {Ease::OutSine, 0.5f, 0.707107f},   {Ease::InOutSine, 0.25f, 0.146447f},
        {Ease::InBack, 0.5f, -0.087698f},    {Ease::OutBack, 0.5f, 1.087698f},   {Ease::InOutBack, 0.25f, -0.099682f},
        {Ease::InOutBack, 0.75f, 1.099682f}, {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;

    // Walks the enum by number, so it covers every ease as long as Linear stays first, OutBounce
    // last and the values between have no gaps. A new ease placed after OutBounce needs this bound
    // moved.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::OutBounce); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f) << "ease " << e;
        // Times outside 0 to 1 are clamped before the curve is applied. Unclamped, InQuad would
        // give 0.25 at -0.5 and 2.25 at 1.5.
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), -0.5f), 0.0f) << "ease " << e;
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 1.5f), 1.0f) << "ease " << e;
    }
}

TEST_F(TweenTest, RestartByIdReplaysFromTheStartIncludingTheDelay) {
    float flag = 0.0f;
    float other = 0.0f;
    int marker = 0;
    Tween flagTween =
        Tweens().Value(flag, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetAutoKill(false).SetId("flagAnim");
    Tween otherTween = Tweens().Value(other, 1.0f, 0.5f).SetAutoKill(false).SetId("otherAnim");
    // An address serves as an id as well as a string does. This tween and the one above write the
    // same float, so their states are compared below and not the value.
    Tween byObject = Tweens().Value(other, 1.0f, 0.5f).SetAutoKill(false).SetId(&marker);
    Step(90);
    EXPECT_TRUE(flagTween.IsComplete());
    EXPECT_TRUE(flagTween.IsActive());
    EXPECT_EQ(flag, 1.0f);

    EXPECT_EQ(Tweens().Restart("flagAnim"), 1);
    EXPECT_EQ(flag, 0.0f); // back at the start value at once
    EXPECT_FALSE(flagTween.IsComplete());
    EXPECT_TRUE(otherTween.IsComplete());
    Step(29);
    EXPECT_EQ(flag, 0.0f); // the delay is waited out again
    // 29 + 31 frames after the restart: 30 of delay, then 30 of play, which is half way.
    Step(31);
    EXPECT_NEAR(flag, 0.5f, cNear);

    // Matches the address alone: the tween with a string id stays complete, and the return value
    // counts the tweens restarted.
    EXPECT_EQ(Tweens().Restart(&marker), 1);
    EXPECT_FALSE(byObject.IsComplete());
    EXPECT_TRUE(otherTween.IsComplete());
    EXPECT_EQ(Tweens().Restart("noSuchId"), 0);
}

TEST_F(TweenTest, PausedSequenceWithAutoKillOffRestartsOnEveryUse) {
    GameObject& ball = Scene().CreateObject("ball");
    Transform& transform = ball.GetTransform();
    transform.SetLocalScale(Vec3(2.0f));
    int completions = 0;
    // The 0.9 s child takes 54 frames, so the two Step(27) calls in the loop cover one use.
    // Pause() stops it before the first frame, and no start scale has been written by then.
    Tween shrink = Tweens()
                       .NewSequence()
                       .Append(Tweens().Scale(transform, Vec3(0.5f), 0.9f))
                       .SetAutoKill(false)
                       .OnComplete([&] { ++completions; })
                       .Pause();
    Step(60);
    EXPECT_EQ(transform.LocalScale(), Vec3(2.0f)); // prepared, not played
    EXPECT_FALSE(shrink.IsPlaying());

    for (int use = 1; use <= 3; ++use) {
        shrink.Restart();
        Step(27);
        // Holds on the second and third use because Restart() puts the scale back to 2. If the
        // start were read again, the tween would run from 0.5 to 0.5 and this would fail.
        EXPECT_GT(transform.LocalScale().x, 0.5f);
        EXPECT_LT(transform.LocalScale().x, 2.0f);
        Step(27);
        EXPECT_EQ(transform.LocalScale(), Vec3(0.5f)) << "use " << use;
        EXPECT_TRUE(shrink.IsComplete());
        EXPECT_TRUE(shrink.IsActive());
        EXPECT_EQ(completions, use);
    }
    // Restarted half way: back to the scale read at the first start.
    shrink.Restart();
    Step(20);
    shrink.Restart();
    EXPECT_EQ(transform.LocalScale(), Vec3(2.0f));
    // Enough for the full 54 frames. The play cut short after 20 frames fired no completion, so
    // the count is 3 + 1.
    Step(60);
    EXPECT_EQ(completions, 4);
}

TEST_F(TweenTest, SequenceAppendJoinInsertIntervalAndCallbackTiming) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    std::vector<char> order;
    // Spans in seconds: a 0 to 1, b 0 to 0.5 because Join shares the start of the last Append, c 1
    // to 2, d 0.25 to 0.75, the interval 2 to 2.5, then the callback. Insert takes an absolute
    // time and does not move the point where the next Append goes.
    Tween sequence =
        Tweens()
            .NewSequence()
            .Append(Tweens().Value(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { order.push_back('a'); }))
            .Join(Tweens().Value(b, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back('b'); }))
            .Append(Tweens().Value(c, 1.0f, 1.0f)) // default ease, within its own span
            .Insert(0.25f, Tweens().Value(d, 1.0f, 0.5f).SetEase(Ease::Linear))
            .AppendInterval(0.5f)
            .AppendCallback([&] { order.push_back('!'); })
            .OnComplete([&] { order.push_back('s'); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
    Step(30); // 0.5 s
    EXPECT_NEAR(a, 0.5f, cNear);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 0.0f);
    // d is 0.25 s into its 0.5 s span.
    EXPECT_NEAR(d, 0.5f, cNear);
    EXPECT_EQ(order, std::vector<char>{'b'});
    Step(60); // 1.5 s
    EXPECT_EQ(a, 1.0f);
    // c is half way through its own second: OutQuad gives 0.75. The default ease shapes the child
    // alone, not the whole sequence.
    EXPECT_NEAR(c, 0.75f, cNear);
    EXPECT_EQ(d, 1.0f);
    Step(30); // 2.0 s: c done, the interval runs
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(order, (std::vector<char>{'b', 'a'}));
    Step(29);
    EXPECT_TRUE(sequence.IsActive());
    Step(); // 2.5 s
    // The appended callback sits at the very end, yet it must run before the sequence's own
    // OnComplete.
    EXPECT_EQ(order, (std::vector<char>{'b', 'a', '!', 's'}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u); // children recycled with their sequence
}

TEST_F(TweenTest, SequenceLoopsReplayTheirChildrenAndCompleteFinishesThem) {
    float a = 0.0f, b = 0.0f;
    int aDone = 0, bDone = 0, loopsDone = 0;
    Tween looped = Tweens()
                       .NewSequence()
                       .Append(Tweens().Value(a, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; }))
                       .Append(Tweens().Value(b, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; }))
                       .SetLoops(3)
                       .OnComplete([&] { ++loopsDone; });
    // The second loop is 0.25 s old: a is half way through its 0.5 s, and b is back at 0 until its
    // turn comes.
    Step(75); // 1.25 s: the second loop rewound both children and replays the first
    EXPECT_NEAR(a, 0.5f, cNear);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
    // Children fire OnComplete once per loop, the sequence once after the last loop.
    Step(105); // 3 s
    EXPECT_EQ(aDone, 3);
    EXPECT_EQ(bDone, 3);
    EXPECT_EQ(loopsDone, 1);
    EXPECT_FALSE(looped.IsActive());

    float c = 0.0f, d = 0.0f;
    int cDone = 0, dDone = 0;
    Tween finished = Tweens()
                         .NewSequence()
                         .Append(Tweens().Value(c, 1.0f, 0.5f).OnComplete([&] { ++cDone; }))
                         .Append(Tweens().Value(d, 1.0f, 0.5f).OnComplete([&] { ++dDone; }));
    Step(10);
    // Ten frames in, d has not started. Complete() must still carry both children to their ends
    // and fire each callback once.
    finished.Complete();
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(dDone, 1);
    EXPECT_FALSE(finished.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillByTargetFiresNoCallbackUnlessCompleting) {
    GameObject& first = Scene().CreateObject("first");
    GameObject& second = Scene().CreateObject("second");
    int callbacks = 0;
    Tween move = Tweens().Move(first.GetTransform(), {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++callbacks; });
    Tween scale = Tweens().Scale(first.GetTransform(), Vec3(3.0f), 1.0f).OnComplete([&] { ++callbacks; });
    Tween other = Tweens().Move(second.GetTransform(), {0.0f, 0.0f, 10.0f}, 1.0f).OnComplete([&] { ++callbacks; });
    Step(30);
    const Vec3 stopped = first.GetTransform().Position();

    // Move and Scale register the transform as their target by themselves, so one call finds both.
    // A plain kill leaves the object where it stopped.
    EXPECT_EQ(Tweens().Kill(&first.GetTransform()), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsActive());
    Step(10);
    EXPECT_EQ(first.GetTransform().Position(), stopped);
    EXPECT_EQ(callbacks, 0);

    // With true the tween first jumps to its end and fires OnComplete, then goes.
    EXPECT_EQ(Tweens().Kill(&second.GetTransform(), true), 1);
    EXPECT_EQ(second.GetTransform().Position(), Vec3(0.0f, 0.0f, 10.0f));
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, StaleHandleIsANoOpAndDoesNotReachTheRecycledSlot) {
    float value = 0.0f;
    Tween stale = Tweens().Value(value, 1.0f, 1.0f);
    stale.Kill();
    EXPECT_FALSE(stale.IsActive());

    float fresh = 0.0f;
    Tween reused = Tweens().Value(fresh, 1.0f, 1.0f).SetEase(Ease::Linear); // takes the recycled slot
    // Any of these calls would show if it reached the new tween: the delay would hold fresh at 0
    // after 30 frames, and InQuad would give 0.25 in place of 0.5.
    stale.SetDelay(5.0f).SetEase(Ease::InQuad).Pause().Restart().Complete();
    stale.Kill(true);
    // A dead sequence must not take the tween in either; reused goes on playing by itself.
    stale.Append(reused);
    EXPECT_FALSE(stale.IsActive());
    EXPECT_FALSE(stale.IsComplete());
    EXPECT_EQ(stale.Duration(), 0.0f);
    EXPECT_TRUE(reused.IsPlaying());
    Step(30);
    EXPECT_NEAR(fresh, 0.5f, cNear);
    EXPECT_EQ(value, 0.0f);
    Tween().Kill(); // a default handle too
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, GoingPastTheCapacityGrowsItWithAWarning) {
    // Room for two tweens and one sequence, counted separately.
    Tweens().SetCapacity(2, 1);
    Log::Capture capture;
    // Sized in full at once: the tweens write straight into these elements, and a later
    // reallocation would leave them pointing at freed memory.
    std::vector<float> values(4, 0.0f);
    Tweens().Value(values[0], 1.0f, 0.5f);
    Tweens().Value(values[1], 1.0f, 0.5f);
    EXPECT_EQ(capture.Count(Log::Level::Warning), 0u);
    // The third tween exceeds 2, so the pool doubles to 4 with one warning. The fourth then fits
    // silently, as does the first sequence.
    Tweens().Value(values[2], 1.0f, 0.5f);
    EXPECT_EQ(capture.Count(Log::Level::Warning), 1u);
    EXPECT_TRUE(capture.Contains("capacity", Log::Level::Warning));
    EXPECT_EQ(Tweens().TweenCapacity(), 4u);
    Tweens().Value(values[3], 1.0f, 0.5f);
    Tweens().NewSequence();
    EXPECT_EQ(capture.Count(Log::Level::Warning), 1u);
    Tweens().NewSequence();
    EXPECT_EQ(capture.Count(Log::Level::Warning), 2u);
    EXPECT_EQ(Tweens().SequenceCapacity(), 2u);
    // Four tweens and two sequences: an empty sequence counts as active until it is stepped.
    EXPECT_EQ(Tweens().ActiveCount(), 6u);

    Step(30);
    for (float value : values)
        EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    for (float& value : values)
        Tweens().Value(value, 0.0f, 0.5f); // recycled slots, no new warning
    EXPECT_EQ(capture.Count(Log::Level::Warning), 2u);
    EXPECT_EQ(capture.Count(Log::Level::Error), 0u);
}

TEST_F(TweenTest, GetterSetterTweensReadTheStartOnceAndRoundInts) {
    float alpha = 1.0f;
    int money = 10;
    Vec4 colour(1.0f, 1.0f, 1.0f, 1.0f);
    int reads = 0;
    Tweens()
        .Float(
            [&] {
                ++reads;
                return alpha;
            },
            [&](float v) { alpha = v; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tweens().Int([&] { return money; }, [&](int v) { money = v; }, 14, 1.0f).SetEase(Ease::Linear);
    Tweens()
        .Color([&] { return colour; }, [&](const Vec4& v) { colour = v; }, Vec4(0.0f, 0.5f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    // 27 of 60 frames: 10 + 0.45 * 4 = 11.8. Cutting off the fraction would give 11.
    Step(27);
    EXPECT_EQ(money, 12); // 11.8 rounds to the nearest
    Step(3);
    EXPECT_NEAR(alpha, 0.5f, cNear);
    EXPECT_NEAR(colour.y, 0.75f, cNear);
    EXPECT_NEAR(colour.w, 0.5f, cNear);
    Step(30);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(money, 14);
    EXPECT_EQ(colour, Vec4(0.0f, 0.5f, 1.0f, 0.0f));
    // The getter supplies the start value once; later frames go through the setter alone.
    EXPECT_EQ(reads, 1);
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    float value = 0.0f;
    Tween tween = Tweens().Value(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.1f);
    Step(36); // 0.1 s delay + 0.5 s
    World().GetClock().SetTimeScale(0.0f);
    Step(120);
    EXPECT_NEAR(value, 0.5f, cNear);
    World().GetClock().SetTimeScale(2.0f);
    // At double speed 15 frames are the missing 0.5 s. The 120 frozen frames added nothing.
    Step(15);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DestroyingTheOwnerKillsItsTweens) {
    GameObject& icon = Scene().CreateObject("icon");
    GameObject& text = Scene().CreateObject("text");
    GameObject& keeper = Scene().CreateObject("keeper");
    float alpha = 1.0f;
    int callbacks = 0;
    Tween move = Tweens().Move(icon.GetTransform(), {1.0f, 1.0f, 1.0f}, 1.0f).OnComplete([&] { ++callbacks; });
    // A float belongs to no object, so SetTarget names the text as owner; destroying the text then
    // ends the fade.
    Tween fade = Tweens().Value(alpha, 0.0f, 1.0f).SetTarget(&alpha, &text).OnComplete([&] { ++callbacks; });
    // A sequence goes with any owner inside it.
    Tween sequence = Tweens()
                         .NewSequence()
                         .Append(Tweens().Scale(keeper.GetTransform(), Vec3(2.0f), 1.0f))
                         .Append(Tweens().Scale(icon.GetTransform(), Vec3(2.0f), 1.0f));
    Step(10);
    Scene().Destroy(icon);
    Scene().Destroy(text);
    EXPECT_TRUE(move.IsActive()); // until the end of the frame
    // Destruction takes effect in this step, and the tweens must go with it before they write to a
    // dead transform. Going this way is a kill, not a completion, so no callback runs.
    Step();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    Step(120);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, CallbacksMayStartRestartAndKillTweens) {
    float first = 0.0f;
    float second = 0.0f;
    float third = 0.0f;
    Tween started;
    int runs = 0;
    Tween chained = Tweens().Value(first, 1.0f, 0.5f).OnComplete([&] {
        started = Tweens().Value(second, 1.0f, 0.5f).SetEase(Ease::Linear);
    });
    Tween victim = Tweens().Value(third, 1.0f, 2.0f);
    // Declared before it is assigned because its own callback captures it by reference. The same
    // holds for started, which the chained callback fills in.
    Tween self;
    self = Tweens().Value(third, 1.0f, 0.25f).SetId("self").OnComplete([&] {
        if (++runs == 1)
            self.Restart(); // replays once, then auto-kill takes it
        else
            victim.Kill();
    });
    Step(30);
    EXPECT_FALSE(chained.IsActive());
    ASSERT_TRUE(started.IsActive());
    EXPECT_EQ(second, 0.0f); // made in the tween step: first advances next frame
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    Step(15);
    EXPECT_NEAR(second, 0.5f, cNear);
    Step(15);
    EXPECT_EQ(second, 1.0f);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, JumpPeaksAtTheMiddleOfASingleJump) {
    GameObject& note = Scene().CreateObject("note");
    note.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    // A height of 2, one jump, one second. x and z move in a straight line while y follows a
    // parabola on top of the base: 1 + 2 = 3 at the middle.
    Tween jump = Tweens().Jump(note.GetTransform(), {4.0f, 1.0f, 10.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Step(30);
    const Vec3 middle = note.GetTransform().Position();
    EXPECT_NEAR(middle.x, 2.0f, cNear);
    EXPECT_NEAR(middle.y, 3.0f, cNear);
    EXPECT_NEAR(middle.z, 5.0f, cNear);
    Step(15);
    EXPECT_NEAR(note.GetTransform().Position().y, 1.0f + 2.0f * 0.75f, cNear);
    Step(15);
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(note.GetTransform().Position(), Vec3(4.0f, 1.0f, 10.0f));
}

TEST_F(TweenTest, YoyoLoopsGoBackAndEndOnTheStartAfterAnEvenCount) {
    float value = 0.0f;
    int completions = 0;
    // Duration() counts both loops. The value climbs to 1 on frame 60 and is back at 0 on frame
    // 120, so 0.75 shows up on the way up and again on the way down.
    Tween tween = Tweens().Value(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++completions;
    });
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    Step(45);
    EXPECT_NEAR(value, 0.75f, cNear);
    Step(30); // 1.25 s: on the way back
    EXPECT_NEAR(value, 0.75f, cNear);
    Step(15);
    EXPECT_NEAR(value, 0.5f, cNear);
    EXPECT_EQ(completions, 0);
    Step(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());

    float forever = 0.0f;
    Tween endless = Tweens().Value(forever, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    // 615 frames are 10.25 s, or 20.5 loops of 0.5 s. After an even number of loops the tween runs
    // forward again, half way up. The wider tolerance leaves room for the longer sum of frame
    // times.
    Step(60 * 10 + 15); // 20 loops and a half
    EXPECT_NEAR(forever, 0.5f, 1e-3f);
    EXPECT_TRUE(endless.IsPlaying());
    endless.Complete(); // end of the current (forward) loop
    EXPECT_EQ(forever, 1.0f);
    EXPECT_FALSE(endless.IsActive());
}

} // namespace
