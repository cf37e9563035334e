#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Button;
}

namespace Zalt::Core {

class UpgradeUIPanelForEnding;

// The full-screen area of the chest scene that the player holds a finger on: a press tells the
// chest's upgrade view that the finger went down, a release (or the finger leaving) that it
// went up. Sits on an object with a Button.
class ChestHoldArea : public Engine::Component {
protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Button* _button = nullptr;
    UpgradeUIPanelForEnding* _panel = nullptr;
    bool _held = false;
};

} // namespace Zalt::Core
