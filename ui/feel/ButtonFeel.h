#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UISystem.h"

#include <string>

namespace Zalt::Core {

class HapticManager;
class SoundManager;

// The answer every button gives a finger, whichever panel it is on: it sinks while pressed and
// springs back when let go; a click also plays the tap sound and a light haptic pulse (each
// when the player's setting and the remote switch allow). One on the main scene's canvas; it
// watches the UI system's presses, so no button needs anything of its own.
class ButtonFeel : public Engine::Component, public Engine::ButtonObserver {
public:
    static constexpr float cPressedScale = 0.92f; // drawn size while a finger is down
    static constexpr float cPressTime = 0.06f;    // seconds to sink
    static constexpr float cReleaseTime = 0.24f;  // seconds to spring back (with an overshoot)

    void OnButtonPressed(Engine::Button& button) override;
    void OnButtonReleased(Engine::Button& button, bool clicked) override;

    // Editor data.
    std::string _tapSound = "button-tap"; // clip of content/audio/sounds.json

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void TakeServices();

    SoundManager* _soundManager = nullptr;
    HapticManager* _hapticManager = nullptr;
};

} // namespace Zalt::Core
