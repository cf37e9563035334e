// Welding in a running level: the weld step over tagged surfaces, the gem payout by Rate level,
// the weld balls (scale, animations, lifetime, material) and the weld-challenge lookup.
//
// The character stands still (a weld speed of 0) over a test surface on the weld layer, so the
// level's own road never reaches it; the surface's tag is changed between welds.
#include "support/GameFixture.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/money/Gem.h"
#include "gameplay/weld/BoxDownChallenge.h"
#include "gameplay/weld/InGameWeldManager.h"
#include "gameplay/weld/WeldBall.h"
#include "gameplay/weld/WeldBallManager.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace Zalt::InGame;
using nlohmann::json;
using Zalt::Core::WeldBallType;
using BallPool = Zalt::Core::Pool<WeldBall>;

namespace {

constexpr int cWeldLayer = 6;
constexpr float cInterval = 0.2f; // the Rate value of these runs, seconds
constexpr float cSize = 1.4f;     // the Size value
// Tolerance for comparing clock differences, held as doubles, with the float interval. 0.2f is off
// from 0.2 by only about 3e-9, so the allowance covers this and the rounding of summed frame
// times, yet is far below one frame.
constexpr double cEps = 1e-5;

// A remote price table with one entry, so every in-run level has this value.
std::string OneEntry(const std::string& member, float value) {
    // The table is dumped to text because the remote config stores each table as a string holding
    // JSON of its own. OneEntry("SizeEconomyList", 1.4f) gives an object whose one member is a
    // list with the single entry Money 10, Value 1.4. json::array states that the outer braces are
    // a list.
    return json{{member, json::array({{{"Money", 10}, {"Value", value}}})}}.dump();
}

// Only the income and the gem text switch vary between tests. Rate and Size stay at cInterval and
// cSize, so expectations on timing and ball scale can use those constants directly.
json RemoteWith(float income, bool gemText = true) {
    return {{"WeldRateEconomy", OneEntry("WeldRateEconomyList", cInterval)},
            {"SizeEconomy", OneEntry("SizeEconomyList", cSize)},
            {"IncomeEconomy", OneEntry("IncomeEconomyList", income)},
            {" WeldVertical", 0.0}, // the key begins with a blank
            {"WeldGemIndicator", json{{"WeldGemIndicator", gemText}}.dump()}};
}

class WeldTest : public TestSupport::GameFixture {
protected:
    // The prefab is edited before BootPlaying, so the game that starts already finds the changed
    // ball. UseContentCopy comes first so that the edit goes to a copy of the content.
    void SetUp() override {
        // The plain weld ball animates with a controller of the test's own: its two states and
        // the integer that selects them.
        UseContentCopy();
        EditContent("props/WeldBall.json", [](json& ball) {
            // The two weld states differ in name and length, which lets a test tell by
            // CurrentStateName which one a ball entered. The integer is 0 for the true animation
            // and 1 for the wrong one, as the ball tests check.
            const json controller = {{"parameters", {{{"name", "WeldBallAnim"}, {"default", 0}}}},
                                     {"states",
                                      {{{"name", "Rest"}, {"length", 1.0}, {"loop", true}, {"default", true}},
                                       {{"name", "TrueWeldAnim"}, {"length", 0.5}},
                                       {{"name", "WrongWeldAnim"}, {"length", 0.9}}}}};
            for (json& component : ball["components"])
                if (component["type"] == "Animator") {
                    // An Animator the prefab already has gets its controller replaced, and the
                    // return leaves the whole lambda. The insert below therefore runs only when
                    // the loop found none, and a ball never ends up with two.
                    component["controller"] = controller;
                    return;
                }
            ball["components"].insert(ball["components"].begin(), {{"type", "Animator"}, {"controller", controller}});
        });
        BootPlaying(RemoteWith(5.0f));
    }
    // The remote config is written before Boot so that the run starts with these prices. An ASSERT
    // here leaves only this helper: in SetUp a failure keeps the test body from running, but a
    // test that calls it directly carries on after the call.
    void BootPlaying(const json& remote) {
        WriteRemoteConfig(remote);
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Manager(), nullptr);
    }

    // This and the accessors below look their object up on every call instead of keeping it,
    // because one test shuts the game down and boots another, which would leave a kept pointer
    // dangling. They dereference without a check, so they need a booted game.
    InGameCharacterManager* Manager() { return Game().GetInGameManager<InGameCharacterManager>(); }
    Character& Body() { return *Manager()->GetCharacter(); }
    InGameGateManager& Gates() { return *Game().GetInGameManager<InGameGateManager>(); }
    InGameShowTextManager& Texts() { return *Game().GetInGameManager<InGameShowTextManager>(); }
    Zalt::Core::WeldBallManager& Balls() { return *Service<Zalt::Core::WeldBallManager>(); }
    template <class P> P& PoolOf() { return *Service<Zalt::Core::PoolManager>()->GetPool<P>(); }
    // The pool behind WeldBallType::Normal, the material of a fresh save, so the tests that don't
    // change the material count their balls here.
    BallPool& NormalBalls() { return PoolOf<Zalt::Core::WeldBoolPool>(); }
    double Now() { return World().GetClock().Time(); }

    // A weldable slab whose top is at the character's feet, under both hands.
    Engine::GameObject& Surface(const std::string& tag) {
        // The slab is one unit high and centred half a unit below the character, so its top is
        // exactly at the character's y: with the feet at y = 2 the centre is at 1.5 and the top at
        // 2. That height is kept in mSurfaceTop for the hit check.
        const Engine::Vec3 at = Body().GetPosition();
        Engine::GameObject& surface = Scene().CreateObject("TestWeldSurface");
        surface.SetLayer(cWeldLayer);
        surface.SetTag(tag);
        surface.GetTransform().SetPosition(at - Engine::Vec3(0.0f, 0.5f, 0.0f));
        surface.AddComponent<Engine::BoxCollider>(Engine::Vec3(6.0f, 1.0f, 6.0f));
        mSurface = &surface;
        mSurfaceTop = at.y;
        return surface;
    }
    // Needs an earlier Surface() call, since mSurface is null until then. After a reboot Surface()
    // has to be called again, because the pointer still names the slab of the previous scene.
    void Retag(const std::string& tag) { mSurface->SetTag(tag); }

    // Starts the character and then opens the weld without any object. The state check matters
    // because the tests count welds from here on, and would otherwise only time out in
    // StepToNextWeld.
    void StartWelding() {
        Manager()->StartCharacter();
        Manager()->OpenWeld(nullptr);
        ASSERT_EQ(Manager()->CharacterStateEnum, InGameCharacterManager::CharacterState::Weld);
    }
    // The sum of all five counters, so that StepToNextWeld notices a weld whatever surface it met,
    // including those that give neither a ball nor gems.
    int Welds() {
        const WeldCounts& c = Body().GetWeldCounts();
        return c.center + c.edge + c.wrong + c.other + c.final;
    }
    // Steps frames of dt until the next weld of any kind fires.
    bool StepToNextWeld(float dt = cFrameTime, int maxFrames = 600) {
        // The count is taken before the first step and checked after each one, so on success the
        // function returns in the very frame of the weld and Now() is that weld's time. False
        // means that no weld fired within maxFrames.
        const int before = Welds();
        for (int i = 0; i < maxFrames; ++i) {
            World().Step(dt);
            if (Welds() > before) return true;
        }
        return false;
    }
    void StepFor(double seconds) {
        // Steps whole frames, so it can run past the asked time by up to one frame. The 1e-9 keeps
        // the rounding of summed frame times from adding a further frame when the target is a
        // whole number of frames. A time of zero or less takes no step.
        const double until = Now() + seconds;
        while (Now() < until - 1e-9)
            Step();
    }
    static std::string_view StateOf(const WeldBall& ball) {
        // A ball without an animator gives a text that matches no state name, so the comparison
        // fails with a readable message instead of a crash.
        return ball._animator ? ball._animator->CurrentStateName() : std::string_view("(no animator)");
    }

    Engine::GameObject* mSurface = nullptr;
    float mSurfaceTop = 0.0f;
};

// --- the weld step -------------------------------------------------------------------------

TEST_F(WeldTest, CentreWeldsFireEveryIntervalAndPlaceABallJustAboveTheHit) {
    Surface("TrueAreaCenter");
    StartWelding();
    BallPool& pool = NormalBalls();
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        // Taken anew for each weld. Five welds take about one second and a ball lives for three,
        // so no ball goes back meanwhile and the count can only rise.
        const size_t out = pool.HandedOutCount();
        ASSERT_TRUE(StepToNextWeld()) << i;
        times.push_back(Now());
        ASSERT_EQ(pool.HandedOutCount(), out + 1) << "one ball per weld";
        // The ball handed out last is at the end of the active list, so back() is the one this
        // weld placed.
        const Engine::Vec3 ball = pool.ActiveList().back()->GetTransform().Position();
        const Engine::Vec3 hit = Body().GetHit().point;
        // The hit must lie on top of the test slab. This shows that the weld met the slab and not
        // the level's own road.
        EXPECT_NEAR(hit.y, mSurfaceTop, 1e-4);
        EXPECT_LT(glm::length(ball - (hit + Engine::Vec3(0.0f, 0.1f, 0.0f))), 1e-4f);
    }
    // Starts at the second weld, as the first has no predecessor. How soon the first one fires
    // depends on the start of welding and is left unchecked.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], cInterval, cEps) << "weld " << i;
    EXPECT_EQ(Body().GetWeldCounts().center, 5);
}

TEST_F(WeldTest, MissesAndOtherSurfacesUseUpTheIntervalWithoutPaying) {
    struct Case {
        const char* tag;
        bool ball; // a ball in its wrong animation
        // A pointer to member, so the same loop body can read whichever counter the case is about
        // with .* and needs no branch per tag.
        int WeldCounts::*counter;
    };
    // The edge and the wrong area both count as a miss with a ball and a text. The plain road
    // takes its turn in the interval but shows nothing.
    const Case cases[] = {{"TrueAreaEdge", true, &WeldCounts::edge},
                          {"WrongArea", true, &WeldCounts::wrong},
                          {"Road", false, &WeldCounts::other}};
    Surface("Road");
    StartWelding();
    BallPool& pool = NormalBalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The previous case ended on a centre weld. The slab goes back to Road, which puts up no
        // text, until any text still showing has gone, so that the text count below belongs to
        // this case alone.
        Retag("Road");
        ASSERT_TRUE(StepUntil([&] { return !Texts().IsShowingText(); }));
        Retag(c.tag);
        // The baselines are read after the last retag and before the next step. No frame runs in
        // between, so exactly one weld separates them from the checks.
        const size_t out = pool.HandedOutCount();
        const float gems = Body().GetGem();
        const int texts = Texts().TextsShown();
        const int counted = Body().GetWeldCounts().*c.counter;
        ASSERT_TRUE(StepToNextWeld());
        const double missedAt = Now();

        EXPECT_EQ(Body().GetWeldCounts().*c.counter, counted + 1);
        EXPECT_FLOAT_EQ(Body().GetGem(), gems);
        if (c.ball) {
            ASSERT_EQ(pool.HandedOutCount(), out + 1);
            // Safe to take only after the ASSERT above: it proves that a ball was just handed out,
            // so the list isn't empty and its last entry is the ball of this miss.
            const WeldBall& ball = *pool.ActiveList().back();
            EXPECT_EQ(StateOf(ball), "WrongWeldAnim");
            EXPECT_EQ(ball._animator->GetInteger("WeldBallAnim"), 1);
            EXPECT_EQ(Texts().TextsShown(), texts + 1);
            EXPECT_EQ(Texts().LastText(), "MISSED");
        } else {
            EXPECT_EQ(pool.HandedOutCount(), out) << "no ball on another surface";
            EXPECT_EQ(Texts().TextsShown(), texts) << "no text on another surface";
        }

        // The next weld, even a centre one, waits for the interval the miss started.
        Retag("TrueAreaCenter");
        // If a miss left the timer alone, the centre weld would fire on the next frame. A gap of
        // 0.2 s shows that the miss restarted it.
        ASSERT_TRUE(StepToNextWeld());
        EXPECT_NEAR(Now() - missedAt, cInterval, cEps);
    }
}

TEST_F(WeldTest, NoSurfaceUnderTheWeldHandMeansNoWeld) {
    Engine::GameObject& surface = Surface("TrueAreaCenter");
    StartWelding();
    // One weld must succeed first. Otherwise the test would also pass if welding had never
    // started, and the missing surface would prove nothing.
    ASSERT_TRUE(StepToNextWeld());
    surface.SetActive(false);
    const int welds = Welds();
    const size_t out = NormalBalls().HandedOutCount();
    // Sixty frames are a second, room for about five welds at the 0.2 s interval. It is also well
    // within the three seconds a ball lives, so the first ball is still out and the pool's count
    // can be compared for equality.
    Step(60);
    EXPECT_FALSE(Body().GetHitCheck());
    EXPECT_EQ(Welds(), welds);
    EXPECT_EQ(NormalBalls().HandedOutCount(), out);
}

TEST_F(WeldTest, TheFinalWeldsTenTimesAsOftenWithoutPayOrText) {
    Surface("TrueAreaCenter");
    StartWelding();
    // Short frames, so a tenth of the interval is a whole number of them.
    constexpr float cDt = 0.002f;
    // Steps to count welds and returns the count - 1 times between them: gaps(3) gives two values.
    // A failed step is only an EXPECT, because an ASSERT can't be used in a lambda that returns a
    // value. The limit of 1000 frames of 2 ms is two seconds, ten full intervals.
    auto gaps = [&](int count) {
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(StepToNextWeld(cDt, 1000));
            times.push_back(Now());
        }
        std::vector<double> result;
        for (size_t i = 1; i < times.size(); ++i)
            result.push_back(times[i] - times[i - 1]);
        return result;
    };
    // The normal rhythm is measured with the same short frames first, which is 100 frames per
    // weld. The shorter gap later is then due to the final and not to the frame length.
    for (double gap : gaps(3))
        EXPECT_NEAR(gap, cInterval, cEps) << "weld state";

    Manager()->StartFinal();
    ASSERT_TRUE(Manager()->IsFinal());
    // This weld still waits for an interval set before the final, so its gap would be up to 0.2 s
    // instead of 0.02 s. The baselines below are read after it for the same reason.
    ASSERT_TRUE(StepToNextWeld(cDt, 1000)); // the weld state's last interval runs out first
    const float gems = Body().GetGem();
    const int texts = Texts().TextsShown();
    const int finals = Body().GetWeldCounts().final;
    const size_t gemTexts = PoolOf<Zalt::Core::GemPool>().HandedOutCount();
    // Eleven welds give ten gaps of 0.02 s, ten frames each. The counter below therefore rises by
    // 11, not by 10.
    for (double gap : gaps(11))
        EXPECT_NEAR(gap, cInterval / 10.0, cEps) << "final";
    EXPECT_EQ(Body().GetWeldCounts().final, finals + 11);
    EXPECT_FLOAT_EQ(Body().GetGem(), gems) << "final welds pay nothing";
    EXPECT_EQ(Texts().TextsShown(), texts) << "no weld text in the final";
    // Less or equal, since gem texts from the paying welds before the final may return to their
    // pool during these frames. Only a rise would mean that a final weld took one.
    EXPECT_LE(PoolOf<Zalt::Core::GemPool>().HandedOutCount(), gemTexts) << "no gem text in the final";
}

// --- gem payout ----------------------------------------------------------------------------

TEST_F(WeldTest, HigherRateLevelsPayOnEverySecondOrThirdCentreWeld) {
    struct Case {
        int rate;
        const char* paid; // per centre weld: 1 paid the Income value, 0 nothing
    };
    // Six welds each, so every case ends on a payout and the next starts afresh.
    const Case cases[] = {{0, "111111"}, {3, "111111"}, {4, "010101"}, {5, "001001"}, {6, "001001"}, {9, "001001"}};
    Surface("TrueAreaCenter");
    StartWelding();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // Written straight into the gate manager while the run goes on. The remote rate table has
        // a single entry, so only the payout pattern changes and the interval stays the same.
        Gates().Rate = c.rate;
        std::string paid;
        for (int i = 0; i < 6; ++i) {
            const float before = Body().GetGem();
            ASSERT_TRUE(StepToNextWeld());
            // The gain of this one weld, so the gems of earlier cases don't matter. A weld that
            // pays gives the full 5 at any rate: six welds bring 30 gems at Rate 0 and 10 at Rate
            // 5.
            const float gained = Body().GetGem() - before;
            paid += gained > 0.0f ? '1' : '0';
            if (gained > 0.0f) {
                EXPECT_FLOAT_EQ(gained, 5.0f);
            }
        }
        EXPECT_EQ(paid, c.paid);
    }
}

TEST_F(WeldTest, TheGemTextShowsThePayoutUnlessItsSwitchIsOff) {
    struct Case {
        const char* name;
        float income;
        bool gemText;
        const char* text; // null: no gem text is taken
    };
    // The fraction case shows that the text is rounded to a whole number while the gems are not:
    // an income of 2.5 reads "+3" but adds 2.5.
    const Case cases[] = {
        {"whole value", 5.0f, true, "+5"}, {"fraction", 2.5f, true, "+3"}, {"switch off", 5.0f, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already booted a game with an income of 5. Each case needs its own remote
        // values, so the running game is ended and a new one started with them.
        Shutdown();
        BootPlaying(RemoteWith(c.income, c.gemText));
        // Fetched after the boot, because the pool of the previous game is gone. The slab and the
        // weld state have to be set up again for the same reason.
        auto& gemTexts = PoolOf<Zalt::Core::GemPool>();
        Surface("TrueAreaCenter");
        StartWelding();
        const size_t out = gemTexts.HandedOutCount();
        ASSERT_TRUE(StepToNextWeld());
        EXPECT_FLOAT_EQ(Body().GetGem(), c.income) << "the gems count either way";
        if (c.text) {
            ASSERT_EQ(gemTexts.HandedOutCount(), out + 1);
            const Gem* text = gemTexts.ActiveList().back();
            ASSERT_NE(text->_text, nullptr);
            EXPECT_EQ(text->_text->text, c.text);
        } else {
            EXPECT_EQ(gemTexts.HandedOutCount(), out);
        }
    }
}

// Calls a static function, so it uses no fixture and boots no game. The halves are values a float
// holds exactly, which makes them true ties: 0.125 is 12.5 hundredths and goes to 12, 0.375 is
// 37.5 and goes to 38, and -0.625 goes to -62.
TEST(WeldGemRounding, TwoDecimalsWithHalvesToEven) {
    const std::pair<float, float> cases[] = {{5.0f, 5.0f},        {2.5f, 2.5f},      {0.125f, 0.12f},
                                             {0.375f, 0.38f},     {-0.625f, -0.62f}, {1.0f / 3.0f, 0.33f},
                                             {5.0f / 3.0f, 1.67f}};
    for (const auto& [value, rounded] : cases)
        EXPECT_FLOAT_EQ(Character::RoundGemText(value), rounded) << value;
}

// --- weld balls ----------------------------------------------------------------------------

TEST_F(WeldTest, ACentreBallAppearsAtTheSizeScaleInItsTrueAnimationAndGoesBackAfterThreeSeconds) {
    Surface("TrueAreaCenter");
    StartWelding();
    ASSERT_TRUE(StepToNextWeld());
    Retag("Road"); // no more balls
    // The reference is used after the ball has gone back as well. That works because the pool
    // keeps its objects and only deactivates them.
    WeldBall& ball = *NormalBalls().ActiveList().back();
    const double placed = Now();
    EXPECT_EQ(ball.GetTransform().LocalScale(), Engine::Vec3(cSize));
    EXPECT_EQ(StateOf(ball), "TrueWeldAnim");
    EXPECT_EQ(ball._animator->GetInteger("WeldBallAnim"), 0);

    // 2.9 and 3.1 seconds enclose the lifetime of three seconds with a margin of several frames,
    // so the test doesn't hang on the exact frame of the return.
    StepFor(2.9);
    EXPECT_TRUE(ball.GetGameObject().ActiveSelf());
    EXPECT_EQ(ball.GetTransform().LocalScale(), Engine::Vec3(cSize));
    // The rest of the wait is counted from the moment of placing, not from the last check, so the
    // overshoot of earlier StepFor calls doesn't add up.
    StepFor(placed + 3.1 - Now());
    EXPECT_FALSE(ball.GetGameObject().ActiveSelf());
    const auto& idle = NormalBalls().InactiveList();
    EXPECT_NE(std::find(idle.begin(), idle.end(), &ball), idle.end()) << "back in its pool";
}

TEST_F(WeldTest, AMissedBallShrinksToHalfInNineTenthsOfASecondThenReturnsAtItsRestScale) {
    // Read from an idle ball before any weld. It is the scale a ball has in the pool, which the
    // return must restore whatever the shrink left behind.
    const Engine::Vec3 rest = NormalBalls().InactiveList().front()->GetTransform().LocalScale();
    Surface("WrongArea");
    StartWelding();
    ASSERT_TRUE(StepToNextWeld());
    Retag("Road");
    WeldBall& ball = *NormalBalls().ActiveList().back();
    const double placed = Now();
    EXPECT_EQ(StateOf(ball), "WrongWeldAnim");
    // The shrink may already have moved a little in the frame of the weld, hence a range below
    // 1.4. From 1.4 to 0.5 in 0.9 s is about 1 per second on average, or roughly 0.017 in a frame.
    const float first = ball.GetTransform().LocalScale().x;
    EXPECT_GT(first, 1.35f) << "starts from the Size scale";
    EXPECT_LE(first, cSize);

    StepFor(0.45);
    // Half way through, an even shrink would stand near 0.95. The bounds are wide on purpose: they
    // show that the scale is on its way, not which curve it follows.
    const float middle = ball.GetTransform().LocalScale().x;
    EXPECT_GT(middle, 0.55f);
    EXPECT_LT(middle, 1.3f);
    // One frame more than 0.9 s, so that the step which sets the final scale has certainly run.
    StepFor(placed + 0.9 + cFrameTime - Now());
    EXPECT_LT(glm::length(ball.GetTransform().LocalScale() - Engine::Vec3(0.5f)), 1e-4f);
    StepFor(1.0);
    EXPECT_LT(glm::length(ball.GetTransform().LocalScale() - Engine::Vec3(0.5f)), 1e-4f) << "holds at half";

    StepFor(placed + 3.1 - Now());
    EXPECT_FALSE(ball.GetGameObject().ActiveSelf());
    EXPECT_EQ(ball.GetTransform().LocalScale(), rest);
}

TEST_F(WeldTest, ABallReusedAfterAMissStartsAgainAtTheSizeScale) {
    const Engine::Vec3 rest = NormalBalls().InactiveList().front()->GetTransform().LocalScale();
    Surface("WrongArea");
    StartWelding();
    ASSERT_TRUE(StepToNextWeld());
    Retag("Road");
    WeldBall* missed = NormalBalls().ActiveList().back();
    StepFor(0.3); // mid-shrink
    // Returned by hand after 0.3 s, while about 0.6 s of the shrink are left. The return has to
    // stop the shrink as well as reset the scale.
    Balls().PutToPool(missed);
    EXPECT_FALSE(missed->GetGameObject().ActiveSelf());
    EXPECT_EQ(missed->GetTransform().LocalScale(), rest);
    // Longer than the rest of the shrink. If it still ran, it would overwrite the rest scale
    // within this second.
    StepFor(1.0);
    EXPECT_EQ(missed->GetTransform().LocalScale(), rest) << "the shrink does not go on in the pool";

    // Hand balls out until the pool gives the missed one again.
    std::vector<WeldBall*> others;
    WeldBall* again = nullptr;
    // The order in which the pool gives out balls is not assumed, so balls are taken until the
    // missed one comes back. At 200 the left side ends the loop before another call, again still
    // holds the last other ball, and the ASSERT below fails.
    while (others.size() < 200 && (again = Balls().GetWeldBall()) != missed)
        others.push_back(again);
    ASSERT_EQ(again, missed);
    for (WeldBall* other : others)
        Balls().PutToPool(other);
    EXPECT_EQ(missed->GetTransform().LocalScale(), Engine::Vec3(cSize));
    // The true animation must not shrink the ball. A scale unchanged after a second also shows
    // that the old shrink didn't resume with the reuse.
    missed->PlayAnim(true);
    StepFor(1.0);
    EXPECT_EQ(missed->GetTransform().LocalScale(), Engine::Vec3(cSize));
}

TEST_F(WeldTest, BallsComeFromThePoolOfTheSavedMaterial) {
    auto* pools = Service<Zalt::Core::PoolManager>();
    using namespace Zalt::Core;
    // Normal stands last, which the fresh-save check relies on when it raises fresh.back(). The
    // position in this array is also the index into the counts from handedOut.
    const std::pair<WeldBallType, BallPool*> cases[] = {{WeldBallType::Golden, pools->GetPool<WeldBallGoldenPool>()},
                                                        {WeldBallType::Rainbow, pools->GetPool<WeldBallRainbowPool>()},
                                                        {WeldBallType::Ruby, pools->GetPool<WeldBallRubyPool>()},
                                                        {WeldBallType::Gem, pools->GetPool<WeldBallGemPool>()},
                                                        {WeldBallType::Bronz, pools->GetPool<WeldBallBronzPool>()},
                                                        {WeldBallType::Gin, pools->GetPool<WeldBallGinPool>()},
                                                        {WeldBallType::Pearl, pools->GetPool<WeldBallPearlPool>()},
                                                        {WeldBallType::Cobalt, pools->GetPool<WeldBallCobaltPool>()},
                                                        {WeldBallType::Normal, pools->GetPool<WeldBoolPool>()}};
    // Takes the counts of all nine pools at once, so that one comparison shows both that the right
    // pool gave a ball and that no other did. The test makes ten welds in about two seconds, less
    // than a ball's life, so no return disturbs the counts.
    auto handedOut = [&] {
        std::vector<size_t> counts;
        for (const auto& entry : cases)
            counts.push_back(entry.second->HandedOutCount());
        return counts;
    };
    EXPECT_EQ(Balls()._myType, WeldBallType::Normal);

    Surface("TrueAreaCenter");
    StartWelding();
    std::vector<size_t> fresh = handedOut();
    ++fresh.back();
    ASSERT_TRUE(StepToNextWeld());
    EXPECT_EQ(handedOut(), fresh) << "a fresh save welds balls from WeldBoolPool";

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& [type, pool] = cases[i];
        SCOPED_TRACE(WeldBallTypeName(type));
        ASSERT_NE(pool, nullptr);
        Data().SetValue<int>("MainOfferType", static_cast<int>(type));
        // Makes the ball manager take up the material just saved. It has to follow SetValue, or
        // the weld would still use the previous case's pool.
        Balls().InGameInitializeSet();
        EXPECT_EQ(Balls()._myType, type);
        std::vector<size_t> expected = handedOut();
        ++expected[i];
        ASSERT_TRUE(StepToNextWeld());
        EXPECT_EQ(handedOut(), expected) << "one ball, from this material's pool only";
    }
}

TEST_F(WeldTest, AMaterialWithoutAPoolGivesNoBallAndTheWeldLogsAnError) {
    Surface("Road");
    StartWelding();
    // Two ways to have no pool: a named type without one, and a number that stands for no type in
    // the table of the test above.
    for (int value : {static_cast<int>(WeldBallType::Empty), 42}) {
        SCOPED_TRACE(value);
        Data().SetValue<int>("MainOfferType", value);
        Balls().InGameInitializeSet();
        EXPECT_EQ(Balls().GetWeldBall(), nullptr);
        const size_t out = NormalBalls().HandedOutCount();
        const int centre = Body().GetWeldCounts().center;
        // The capture starts after the direct GetWeldBall call, so the error found below must come
        // from the weld itself.
        Engine::Log::Capture log;
        Retag("TrueAreaCenter");
        ASSERT_TRUE(StepToNextWeld());
        // Back on Road at once, so that exactly one centre weld happens per case and the next case
        // starts without a ball due.
        Retag("Road");
        EXPECT_EQ(Body().GetWeldCounts().center, centre + 1) << "the weld itself still counts";
        EXPECT_TRUE(log.Contains("no weld ball", Engine::Log::Level::Error));
        EXPECT_EQ(NormalBalls().HandedOutCount(), out);
        Step(); // and the run goes on
    }
}

// --- weld challenges -----------------------------------------------------------------------

TEST_F(WeldTest, TheChallengeMapKeepsTheFirstChallengeOfAColliderAndReportsUnknownOnes) {
    auto collider = [&](const char* name) -> Engine::Collider* {
        Engine::GameObject& object = Scene().CreateObject(name);
        object.GetTransform().SetPosition({100.0f, 0.0f, 0.0f}); // off the road
        return &object.AddComponent<Engine::BoxCollider>(Engine::Vec3(1.0f));
    };
    Engine::Collider* shared = collider("Shared");
    Engine::Collider* onlyA = collider("OnlyA");
    Engine::Collider* onlyB = collider("OnlyB");
    Engine::Collider* unknown = collider("Unlisted");
    // Builds one challenge: the helper lists the colliders and points at the BoxDownChallenge
    // component on the same object. The helper's member has the same name as its type.
    auto challenge = [&](const char* name, std::vector<Engine::Collider*> colliders) {
        Engine::GameObject& object = Scene().CreateObject(name);
        auto& helper = object.AddComponent<WeldColliderHelper>();
        helper.BoxDownChallenge = &object.AddComponent<BoxDownChallenge>();
        helper.ColliderList = std::move(colliders);
        return &helper;
    };
    // Both challenges list the shared collider, at different places in their lists. What decides
    // is the order of the challenges, so the first one, a, has to win.
    WeldColliderHelper* a = challenge("ChallengeA", {shared, onlyA});
    WeldColliderHelper* b = challenge("ChallengeB", {onlyB, shared});

    // The level's list, then the manager's own start-up step that indexes it.
    InGameWeldManager& manager = *Game().GetInGameManager<InGameWeldManager>();
    manager.WeldColliderList = {a, b};
    // Open before the manager indexes its list, because the duplicate is reported there, and kept
    // until the end to catch the failed lookup too.
    Engine::Log::Capture log;
    // Initialize is a routine: it has to be started on the scheduler and given a frame. The list
    // must be set before this, since the index is built from it.
    World().Routines().Start(manager, manager.Initialize());
    Step();
    auto errorsWith = [&](std::string_view fragment) {
        int count = 0;
        for (const auto& line : log.Lines())
            if (line.level == Engine::Log::Level::Error && line.text.find(fragment) != std::string::npos) ++count;
        return count;
    };
    EXPECT_EQ(errorsWith("listed by two weld challenges"), 1);

    struct Lookup {
        Engine::Collider* collider;
        BoxDownChallenge* expected;
    };
    // Neighbouring entries expect different results, so a remembered lookup that was not updated
    // would show. The unknown collider comes last, after a hit, to prove that a failed lookup
    // clears the remembered challenge.
    const Lookup lookups[] = {
        {shared, a->BoxDownChallenge}, {onlyB, b->BoxDownChallenge}, {onlyA, a->BoxDownChallenge}, {unknown, nullptr}};
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(l.collider->GetGameObject().Name());
        EXPECT_EQ(manager.GetBoxDownChallenge(l.collider), l.expected);
        EXPECT_EQ(manager.GetTempBoxDownChallenge(), l.expected) << "the last lookup is remembered";
    }
    // One unknown collider was looked up once, so one error is expected. The three successful
    // lookups must not add any.
    EXPECT_EQ(errorsWith("belongs to no weld challenge"), 1);
}

} // namespace
