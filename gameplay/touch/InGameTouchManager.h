#pragma once
#include "core/level/InGameService.h"
#include "engine/core/Math.h"

namespace Zalt::InGame {

class InGameCharacterManager;
class InGameReadyToPlayManager;
class InGameUIManager;

// Finger steering: the horizontal movement of finger 0 since the previous frame, in the UI
// canvas's reference pixels (1080 across a portrait screen, see Engine::CanvasMapping), becomes
// the character's steering value.
// A resting finger gives 0, a lifted one 0. Reads only the engine's touch list (the window
// feeds it from a touch screen or the mouse, headless runs from the input script).
class InGameTouchManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameTouchManager)

    // Waits for the end of the frame, then takes the character, ready-to-play and in-level UI
    // services.
    Engine::Routine Initialize() override;

    void Down(Engine::Vec2 touchPosition); // pixels
    void Set(Engine::Vec2 touchPosition);  // steering step: the x moved since the last event, reference pixels
    void Up(Engine::Vec2 touchPosition);   // the steering value drops to 0
    // Raised by the run's start; the next frame shows the money-stack indicator once.
    void SetIsFirstClick(bool b) { _isFirstClick = b; }

    Engine::Vec3 _startPosition{0.0f}; // (x, y, 0) of finger 0 at the last handled event, pixels

protected:
    void Update() override;

private:
    bool Ready() const;

    InGameCharacterManager* _characterManager = nullptr;
    InGameUIManager* _inGameUiManager = nullptr;
    InGameReadyToPlayManager* _readyToPlay = nullptr;
    bool _isFirstClick = false;
};

} // namespace Zalt::InGame
