/*
 * Builds a frame-time label every frame and lays it out along the top of the screen. Awake finds
 * the Text, then Update picks a time source, smooths it into deltaTime, formats _label and sizes
 * the text from the screen height.
 */
#include "core/debug/FpsDisplay.h"

#include "engine/World.h"
#include "engine/core/Profiler.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <fmt/format.h>

namespace Zalt::Core {

void FpsDisplay::Awake() {
    // Update refills this string each frame; the reserve spares it from growing on ordinary labels
    // of about 30 characters.
    _label.reserve(64);
    if (!_text) _text = GetGameObject().GetComponentInChildren<Engine::Text>(true);
}

void FpsDisplay::Update() {
    Engine::World& world = GetWorld();
    // The display's frame time when a runner measures it, else the step's own.
    const Engine::Clock& clock = world.GetClock();
    const float step = clock.UnscaledDeltaTime();
    // Nanoseconds to seconds: a counter of 8,300,000 becomes 0.0083. Zero means that no runner has
    // measured a frame.
    const float measured = static_cast<float>(world.GetProfiler().Counter(cDisplayFrameCounter) * 1e-9);
    const float display = measured > 0.0f ? measured : step;
    // Moves a tenth of the way to the new value: from 0.010, a 0.020 frame gives 0.011.
    deltaTime += (display - deltaTime) * cSmoothing;
    _label.clear();
    fmt::format_to(std::back_inserter(_label), "{:.1f} ms ({:.0f} fps), step {:.1f} ms", deltaTime * 1000.0f,
                   deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f, step * 1000.0f);
    world.GetClock().SetTargetFrameRate(cTargetFrameRate);
    if (!_text) return;
    _text->text = _label;
    // Along the top edge, the screen's width and 2 % of its height, in canvas units.
    const Engine::Vec2 screen = world.GetInput().ScreenSize();
    const float scale = Engine::CanvasMapping::ForScreen(screen).scale;
    // 2 % of 1080 pixels is 21; at a canvas scale of 2 that is 10.5 units.
    const float height = static_cast<float>(LabelPixelHeight(static_cast<int>(screen.y))) / scale;
    _text->fontSize = height;
    if (auto* rect = _text->GetGameObject().GetComponent<Engine::UIRect>()) {
        rect->anchorMin = {0.0f, 1.0f};
        rect->anchorMax = {1.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->position = {0.0f, 0.0f};
        rect->size = {0.0f, height};
    }
}

} // namespace Zalt::Core
