#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
class UIRect;
} // namespace Engine

namespace Zalt::Core {

// A small label along the top edge of the screen: the display's frame time and rate, smoothed,
// beside the game's fixed step ("8.3 ms (120 fps), step 16.7 ms"). While it shows it holds the
// target frame rate at cTargetFrameRate.
class FpsDisplay : public Engine::Component {
public:
    static constexpr int cTargetFrameRate = 120;
    static constexpr float cSmoothing = 0.1f;
    // The profiler counter (nanoseconds) where the runner's loop puts the display's last frame
    // time; without it the label shows the step's own.
    static constexpr const char* cDisplayFrameCounter = "Display Frame";

    // The label's height in pixels (and its font size) on a screen of the given height.
    static int LabelPixelHeight(int screenHeight) { return screenHeight * 2 / 100; }
    const std::string& LabelText() const { return _label; }

    float deltaTime = 0.0f;        // smoothed display frame duration, seconds
    Engine::Text* _text = nullptr; // editor data; the first Text when not set

protected:
    void Awake() override;
    void Update() override;

private:
    std::string _label;
};

} // namespace Zalt::Core
