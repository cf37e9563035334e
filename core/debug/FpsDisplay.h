#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
class UIRect;
} // namespace Engine

namespace Zalt::Core {

// A small smoothed frame-time and frame-rate label along the top edge of the screen. While it
// shows it holds the target frame rate at cTargetFrameRate.
class FpsDisplay : public Engine::Component {
public:
    static constexpr int cTargetFrameRate = 120;
    static constexpr float cSmoothing = 0.1f;

    // The label's height in pixels (and its font size) on a screen of the given height.
    static int LabelPixelHeight(int screenHeight) { return screenHeight * 2 / 100; }
    const std::string& LabelText() const { return _label; }

    float deltaTime = 0.0f;        // smoothed frame duration, seconds
    Engine::Text* _text = nullptr; // editor data; the first Text when not set

protected:
    void Awake() override;
    void Update() override;

private:
    std::string _label;
};

} // namespace Zalt::Core
