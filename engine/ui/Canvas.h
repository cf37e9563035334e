#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Rect.h"

namespace Engine {

// Marks the root of a UI tree. The canvas object always covers the whole canvas, (0, 0)–(1080,
// 1920) on a 9:16 screen and taller on a taller one (see CanvasMapping), or the whole screen
// (coversScreen): its own UIRect and scale are not used. Canvases draw in sortOrder, then
// creation order; a later one is on top and gets taps first. A canvas under another canvas is
// drawn as part of that one's tree (its sortOrder is not used).
class Canvas : public Component {
public:
    int sortOrder = 0; // = 0
    // The canvas's frame is the whole screen, the bottom band and side bars included (the
    // banner itself, full-screen covers), instead of the canvas area above the band.
    bool coversScreen = false;

    static constexpr Rect cRect{{0.0f, 0.0f}, cCanvasSize}; // the canvas on a 9:16 screen

protected:
    void Awake() override;     // derived classes call these when they override them
    void OnDestroy() override;
};

} // namespace Engine
