#pragma once
#include "engine/input/Input.h"
#include "engine/input/InputBackend.h"
#include "engine/input/TouchTracker.h"

namespace WeldRun {

// The autoplay bot's fingers: a touch source that the world's Input reads in place of the window
// or the script (Input::SetTouchOverride). The bot says each frame where its fingers are; the
// tracker turns that into the usual began / moved / stationary / ended touches. The screen
// description is the real backend's, so the bot sees the window it plays in.
class BotFinger final : public Engine::InputBackend {
public:
    explicit BotFinger(const Engine::Input& screen) : mScreen(screen) {}

    // This frame's events for one finger: Press puts it down, MoveTo moves a finger that is down,
    // Lift raises it. Pixels, origin bottom-left. Each finger takes one event per frame.
    void Press(int finger, Engine::Vec2 position);
    void MoveTo(int finger, Engine::Vec2 position);
    void Lift(int finger);
    bool IsDown(int finger) const { return finger >= 0 && finger < cFingers && mDown[finger]; }
    Engine::Vec2 Position(int finger) const { return mPosition[finger]; }

    void Poll(const Engine::Clock& clock, std::vector<Engine::Touch>& touches) override;
    Engine::Vec2 ScreenSize() const override { return mScreen.ScreenSize(); }
    float Dpi() const override { return mScreen.Dpi(); }

private:
    static constexpr int cFingers = 2;
    struct Pending {
        bool set = false;
        Engine::TouchPhase phase = Engine::TouchPhase::Began;
    };

    const Engine::Input& mScreen;
    Engine::TouchTracker mTracker;
    bool mDown[cFingers]{};
    Engine::Vec2 mPosition[cFingers]{};
    Pending mPending[cFingers]{};
};

} // namespace WeldRun
