// The best-distance flag in the running game: hidden on a fresh save, measured at the level end
// against the saved best (ties keep the old flag), the label and the two save keys, planting at
// the next start beyond the final point, and the replayed spring-up tween.
//
// The level end is driven by standing the (unstarted) character at a known offset from the
// level's final point and calling Calculater, as the final sequence does.
#include "support/GameFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/Character.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/flag/FlagAnimation.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

using Zalt::Core::FinalFlagManager;
using Zalt::Core::FlagAnimation;

namespace {

constexpr const char* cEditorLabel = "Best\n0 m"; // the label as content/scenes/Main.json sets it

// The accessors look the manager and flag up on each call instead of caching them, so the same
// helpers serve a test that restarts the game halfway through.
class FinalFlagTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Boot();
        WaitUntilPlaying();
    }
    // Run again by any test that restarts the game, because the new launch has to reach play and
    // wire its flag, label and character before the accessors can dereference them.
    void WaitUntilPlaying() {
        ASSERT_TRUE(StepUntilPlaying());
        ASSERT_NE(Flag(), nullptr);
        ASSERT_NE(Flag()->_flagTransform, nullptr);
        ASSERT_NE(Flag()->_flagText, nullptr);
        ASSERT_NE(Flag()->GetCharacter(), nullptr);
    }

    FinalFlagManager* Flag() { return Service<FinalFlagManager>(); }
    Engine::Transform& FlagTransform() { return *Flag()->_flagTransform; }
    bool Shown() { return FlagTransform().GetGameObject().ActiveSelf(); }
    const std::string& Label() { return Flag()->_flagText->text; }
    // Can return null, so a caller asserts on the result before using it.
    FlagAnimation* Animation() { return FlagTransform().GetGameObject().GetComponent<FlagAnimation>(); }
    float SavedBest() { return Data().GetValue<float>(FinalFlagManager::Flag); }
    Engine::Vec3 SavedPosition() { return Data().GetValue<Engine::Vec3>(FinalFlagManager::FlagPosition); }

    // Stands the character at the final point plus offset and measures the run.
    Engine::Vec3 EndRunAt(const Engine::Vec3& offset) {
        // The returned spot is what the tests derive the flag's expected z from. The character has
        // to be moved before Calculater runs, since the distance is measured from where it stands
        // at that moment.
        const Engine::Vec3 at = Flag()->GetFinalPoint() + offset;
        Flag()->GetCharacter()->GetTransform().SetPosition(at);
        Flag()->Calculater();
        return at;
    }
};

void ExpectVecNear(const Engine::Vec3& actual, const Engine::Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(FinalFlagTest, AFreshSaveHidesTheFlagAndTheFirstRunPlantsAndSavesIt) {
    EXPECT_FALSE(Shown());
    // Zero is also the value the first run has to beat, which is why any run with a positive
    // distance becomes a best on a fresh save.
    EXPECT_EQ(SavedBest(), 0.0f);
    EXPECT_EQ(Label(), cEditorLabel);

    const Engine::Vec3 finalPoint = Flag()->GetFinalPoint();
    const Engine::Vec3 character = EndRunAt({0.0f, 0.0f, -12.5f});
    EXPECT_TRUE(Shown());
    // Only z follows the character; x and y come from the final point. With the offset of -12.5
    // the flag lands 10.5 m short of the final point.
    const Engine::Vec3 planted{finalPoint.x, finalPoint.y, character.z + 2.0f};
    ExpectVecNear(FlagTransform().Position(), planted, "the flag stands 2 m beyond the character");
    EXPECT_EQ(Label(), "Best\n12 m");
    EXPECT_EQ(Flag()->GetDistance(), 12);
    // The save keeps the fraction that the label and GetDistance drop, so a later run is compared
    // with 12.5 and not with 12.
    EXPECT_FLOAT_EQ(SavedBest(), 12.5f);
    ExpectVecNear(SavedPosition(), planted, "saved position");

    const nlohmann::json dump = World().Dump().Build().at("flag");
    EXPECT_FLOAT_EQ(dump.at("best").get<float>(), 12.5f);
    EXPECT_FLOAT_EQ(dump.at("distance").get<float>(), 12.5f);
    EXPECT_TRUE(dump.at("shown").get<bool>());
    EXPECT_NEAR(dump.at("position")[2].get<float>(), planted.z, 1e-3f);
    EXPECT_EQ(dump.at("label"), "Best\n12 m");
}

TEST_F(FinalFlagTest, ARunMovesTheFlagOnlyWhenItBeatsTheSavedBest) {
    struct Case {
        const char* name;
        float best;          // saved before the run
        Engine::Vec3 offset; // character from the final point
        float distance;      // straight-line, metres
        bool moves;
        const char* label; // after a new best
    };
    // The straight-line case separates the full distance from its z part: offsets 3 and 4 give 5,
    // which beats 4.9, while z alone would give 4 and lose. The last case has a positive z offset
    // and shows that the distance carries no sign.
    const Case cases[] = {
        {"a tie keeps the old flag", 20.0f, {0.0f, 0.0f, -20.0f}, 20.0f, false, nullptr},
        {"a shorter run keeps it", 20.0f, {0.0f, 0.0f, -15.0f}, 15.0f, false, nullptr},
        {"a new best of 37.8", 20.0f, {0.0f, 0.0f, -37.8f}, 37.8f, true, "Best\n37 m"},
        {"the distance is straight-line", 4.9f, {3.0f, 0.0f, -4.0f}, 5.0f, true, "Best\n5 m"},
        {"a run past the final point counts too", 0.0f, {0.0f, 0.0f, 7.0f}, 7.0f, true, "Best\n7 m"},
    };
    const Engine::Vec3 away{500.0f, 1.0f, -3.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one running game, so the saved best, flag position and label are reset
        // on each pass. The marker position and text also reveal whether the run wrote to them.
        Data().SetValue<float>(FinalFlagManager::Flag, c.best);
        FlagTransform().SetPosition(away);
        Flag()->_flagText->text = "old";
        const Engine::Vec3 finalPoint = Flag()->GetFinalPoint();

        const Engine::Vec3 character = EndRunAt(c.offset);
        EXPECT_EQ(Flag()->GetDistance(), static_cast<int>(c.distance)) << "measured whether or not it is a best";
        if (!c.moves) {
            ExpectVecNear(FlagTransform().Position(), away, "not moved");
            EXPECT_EQ(Label(), "old");
            EXPECT_FLOAT_EQ(SavedBest(), c.best);
            continue;
        }
        ExpectVecNear(FlagTransform().Position(), {finalPoint.x, finalPoint.y, character.z + 2.0f}, "moved");
        EXPECT_EQ(Label(), c.label);
        // A tolerance is used because adding the offset to the final point and measuring back can
        // round the last digits.
        EXPECT_NEAR(SavedBest(), c.distance, 1e-4f);
        ExpectVecNear(SavedPosition(), FlagTransform().Position(), "saved position");
    }
}

TEST_F(FinalFlagTest, TheNextStartPlantsTheSavedBestBeyondTheFinalPointAndKeepsTheEditorLabel) {
    EndRunAt({0.0f, 0.0f, -37.8f});
    ASSERT_EQ(Label(), "Best\n37 m");
    // Read before the restart, so the comparison shows that the value survived in the save.
    const float best = SavedBest();

    Restart(); // a new launch on the same save
    WaitUntilPlaying();
    EXPECT_FLOAT_EQ(SavedBest(), best);
    EXPECT_TRUE(Shown());
    const Engine::Vec3 finalPoint = Flag()->GetFinalPoint();
    // The start uses the saved distance, not the saved position. The run left the flag at 35.8 m
    // before the final point (-37.8 + 2), and the new launch puts it 39.8 m beyond (37.8 + 2).
    ExpectVecNear(FlagTransform().Position(), finalPoint + Engine::Vec3(0.0f, 0.0f, best + 2.0f), "planted");
    EXPECT_EQ(Label(), cEditorLabel) << "planting does not write the label";
    EXPECT_EQ(Flag()->GetDistance(), 0) << "no run has ended since the launch";
}

TEST_F(FinalFlagTest, PlayRestoresTheStartRotationAndReplaysTheSpringUp) {
    // Taken before the first run ends, as the reference that Play has to return to.
    const Engine::Quat start = FlagTransform().Rotation();
    EndRunAt({0.0f, 0.0f, -10.0f});
    FlagAnimation* animation = Animation();
    ASSERT_NE(animation, nullptr);
    // The local scale is already zero by now, so the full size has to come from the animation.
    const Engine::Vec3 full = animation->CreatedScale();
    // With a full height of zero, the growth checks below could not tell a grown flag from a
    // hidden one.
    ASSERT_GT(full.y, 0.0f);
    EXPECT_EQ(FlagTransform().LocalScale(), Engine::Vec3(0.0f)) << "the first show starts from nothing";

    // The second pass shows that a tween which has already been replayed can be replayed again.
    for (int replay = 0; replay < 2; ++replay) {
        SCOPED_TRACE(replay);
        // 40 steps of 1/60 s are about 0.67 s.
        Step(40); // past the 0.5 s tween
        ExpectVecNear(FlagTransform().LocalScale(), full, "grown");
        EXPECT_TRUE(animation->GetTween().IsActive()) << "kept when complete, so it can replay";

        // Turned away first, otherwise the rotation check would pass even if Play restored
        // nothing.
        FlagTransform().SetRotation(Engine::Euler(30.0f, 80.0f, 0.0f));
        Flag()->Play();
        // A quaternion and its negative are the same rotation, hence the absolute value. The limit
        // of 0.9999 allows about 1.6 degrees of difference.
        EXPECT_GT(std::abs(glm::dot(FlagTransform().Rotation(), start)), 0.9999f) << "start rotation restored";
        EXPECT_EQ(FlagTransform().LocalScale(), Engine::Vec3(0.0f)) << "the replay starts from scale 0";
        // One step is 1/30 of the 0.5 s tween, so the height must lie strictly between zero and
        // full.
        Step();
        EXPECT_GT(FlagTransform().LocalScale().y, 0.0f);
        EXPECT_LT(FlagTransform().LocalScale().y, full.y);
    }
}

} // namespace
