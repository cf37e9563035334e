// The game stands still while it is out of the player's view or a menu is open over the run:
// the window out of focus, minimised or hidden, the browser page hidden, the settings menu
// unfolded. It goes on from where it stopped once nothing asks for the pause any more.
#include "support/GameFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"
#include "gameplay/character/InGameCharacterManager.h"

namespace {

using Engine::PauseReason;
using Zalt::InGame::InGameCharacterManager;

class PauseTest : public TestSupport::GameFixture {
protected:
    void SetUp() override {
        Boot();
        ASSERT_TRUE(StepUntilPlaying());
        Characters()->StartCharacter();
        Step(30);
    }
    InGameCharacterManager* Characters() { return Game().GetInGameManager<InGameCharacterManager>(); }
    float Z() { return Characters()->GetPosition().z; }
    double Time() { return World().GetClock().Time(); }
    // Steps a second and says whether the run went on meanwhile.
    bool RunsOn() {
        const float z = Z();
        const double time = Time();
        Step(60);
        return Z() > z + 1.0f && Time() > time + 0.9;
    }
};

TEST_F(PauseTest, EachReasonHoldsTheRunStillAndItGoesOnWhereItStoppedOnceNoneIsLeft) {
    const struct {
        const char* name;
        PauseReason reason;
        bool silent; // the sound stops too
    } cases[] = {
        {"another window focused", PauseReason::Unfocused, true},
        {"window minimised", PauseReason::Minimised, true},
        {"page hidden", PauseReason::HiddenPage, true},
        {"a platform's pause screen", PauseReason::PauseScreen, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunsOn());
        World().Pauses().Set(c.reason, true);
        Step();
        const float z = Z();
        Step(270); // 4.5 s away
        EXPECT_FLOAT_EQ(Z(), z);
        EXPECT_TRUE(Game().GetPause());
        EXPECT_EQ(World().Audio().MasterVolume() == 0.0f, c.silent);
        World().Pauses().Set(c.reason, false);
        Step();
        EXPECT_FALSE(Game().GetPause());
        EXPECT_EQ(World().Audio().MasterVolume(), 1.0f);
        EXPECT_LT(Z(), z + 0.5f) << "it goes on from where it stopped";
    }
    EXPECT_TRUE(RunsOn());
}

TEST_F(PauseTest, TheSettingsMenuPausesTheRunWhileItIsUnfoldedAndTwoReasonsBothHaveToGo) {
    Engine::GameObject* button = Scene().Find("SettingsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(World().UI().Tap(*button));
    Step();
    EXPECT_TRUE(Game().GetPause());
    EXPECT_FALSE(RunsOn());
    EXPECT_EQ(World().Audio().MasterVolume(), 1.0f) << "the menu's own toggles are heard";
    World().Pauses().Set(PauseReason::Unfocused, true);
    ASSERT_TRUE(World().UI().Tap(*button)); // folded again, but the window is still away
    EXPECT_FALSE(RunsOn());
    World().Pauses().Set(PauseReason::Unfocused, false);
    Step();
    EXPECT_TRUE(RunsOn());
}

} // namespace
