#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Rect.h"

namespace Engine {

// Maps a UI object's layout space to canvas units: p → p × scale + offset. It carries the
// object scales of the chain above (rotation is not used by the UI).
struct UISpace {
    Vec2 scale{1.0f};
    Vec2 offset{0.0f};

    Vec2 Apply(Vec2 point) const { return point * scale + offset; }
    Rect Apply(const Rect& rect) const; // normalised: a mirrored (negative) scale still gives min < max
};

// Where an object lies: its rect in its parent's layout space, and the space its rect and its
// children's rects are expressed in. Its rect on the canvas is space.Apply(layout).
struct UIFrame {
    Rect layout;
    UISpace space;

    Rect CanvasRect() const { return space.Apply(layout); }
};

// Layout of a UI object, RectTransform-like. In its parent's rect P:
//   anchor points  A0 = P.min + anchorMin × P.size,  A1 = P.min + anchorMax × P.size
//   rect size      (A1 − A0) + size
//   pivot point    lerp(A0, A1, pivot) + position + the transform's local (x, y)
// so equal anchors place a fixed-size box, and anchors 0..1 with size 0 fill the parent.
// The parent rect is that of the nearest ancestor with a UIRect (objects without one are
// transparent to layout), or the whole canvas. The object's local scale (x, y) scales its rect
// and everything under it around its pivot; tweening the scale or the local position animates a
// widget. All values are canvas units.
class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f}; // = centre of the parent
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};     // = centre of the rect; (0, 0) is its bottom-left
    Vec2 position{0.0f};  // offset of the pivot from the anchor point(s)
    Vec2 size{100.0f};    // added to the anchor span (the whole size when the anchors are equal)

    // Fills the parent rect, less an inset on every side.
    void Stretch(float inset = 0.0f);

    // The rect on the canvas, through the parent chain, with object scales applied. Walks the
    // chain on every call; the UI system computes rects top-down when it traverses.
    Rect CanvasRect() const;
    UIFrame Frame() const;
    // This object's frame inside its parent's frame.
    UIFrame FrameIn(const UIFrame& parent) const;

    // The frame of the layout parent of an object: the nearest ancestor with a Canvas or a UIRect.
    static UIFrame ParentFrame(const GameObject& object);
    // The frame of the whole canvas of the object's world, for its current screen.
    static UIFrame CanvasFrame(const GameObject& object);
    static UIFrame CanvasFrame(const CanvasMapping& mapping) { return {mapping.CanvasRect(), {}}; }

protected:
    void Awake() override;     // derived classes call these when they override them
    void OnDestroy() override;
};

} // namespace Engine
