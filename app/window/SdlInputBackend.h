#pragma once
#include "app/FingerQueue.h"
#include "engine/input/InputBackend.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace WeldRun {

class SdlWindow;

// Touches from SDL: touch-screen fingers, and the left mouse button as a finger when no touch
// screen is in use (press = Began, motion while pressed = Moved, no motion = Stationary,
// release = Ended), numbered by FingerQueue (the lowest free id at touch-down). Positions are drawable pixels, origin bottom-left, y up. Events that
// SDL synthesises from the other kind (mouse from touch, touch from mouse) are ignored.
// Steady state allocates nothing.
class SdlInputBackend : public Engine::InputBackend {
public:
    explicit SdlInputBackend(const SdlWindow& window);

    // The runner hands over every SDL event of a frame before the frame's step.
    void HandleEvent(const SDL_Event& event);
    // Ends every finger as Canceled (the window lost focus).
    void CancelAll();

    void Poll(const Engine::Clock& clock, std::vector<Engine::Touch>& touches) override;
    Engine::Vec2 ScreenSize() const override;
    float Dpi() const override;

private:
    static constexpr int64_t cMouseFinger = -1; // our key for the mouse among SDL finger ids

    Engine::Vec2 FromWindowPoint(float x, float y) const; // window units, y down
    Engine::Vec2 FromNormalized(float x, float y) const;  // 0..1 of the window, y down

    const SdlWindow& mWindow;
    FingerQueue mFingers;
};

} // namespace WeldRun
