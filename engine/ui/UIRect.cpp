/*
 * Turns anchors, pivot, size and local transform into a rectangle on the canvas. FrameIn does the
 * arithmetic for one level from a parent's frame; Frame gets that parent from ParentFrame, which
 * calls Frame again on the nearest ancestor with a UIRect, so the recursion climbs until a Canvas
 * or the top of the tree ends it. Nothing is cached, so a result reflects the fields at the time
 * of the call.
 */
#include "engine/ui/UIRect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "engine/World.h"

#include <algorithm>

namespace Engine {

Rect UISpace::Apply(const Rect& rect) const {
    // With a scale of -1, corners 10 and 30 map to -10 and -30, so the corners are sorted again
    // per axis; Rect::Contains would match nothing if min exceeded max.
    const Vec2 a = Apply(rect.min);
    const Vec2 b = Apply(rect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

void UIRect::Stretch(float inset) {
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    position = Vec2(0.0f);
    // In a parent 400 wide, an inset of 20 gives 400 - 40 = 360. The pivot is left alone and
    // divides the 40 between the sides, so equal margins need a pivot of 0.5.
    size = Vec2(-2.0f * inset);
}

UIFrame UIRect::CanvasFrame(const GameObject& object) {
    return CanvasFrame(object.GetScene().GetWorld().UI().Mapping());
}

UIFrame UIRect::FrameIn(const UIFrame& parent) const {
    const Rect& p = parent.layout;
    const Vec2 anchor0 = p.min + anchorMin * p.Size();
    const Vec2 anchor1 = p.min + anchorMax * p.Size();
    const Vec2 rectSize = anchor1 - anchor0 + size;
    const Transform& transform = GetTransform();
    const Vec3& local = transform.LocalPosition();
    const Vec2 pivotPoint = anchor0 + (anchor1 - anchor0) * pivot + position + Vec2(local.x, local.y);

    UIFrame frame;
    frame.layout.min = pivotPoint - pivot * rectSize;
    frame.layout.max = frame.layout.min + rectSize;
    // Scale about the pivot, then through the parent's space:
    //   p → parent(pivot + (p − pivot) × s) = p × (s × a) + (pivot × (1 − s) × a + b)
    const Vec3& scale3 = transform.LocalScale();
    const Vec2 scale(scale3.x, scale3.y);
    frame.space.scale = scale * parent.space.scale;
    frame.space.offset = pivotPoint * (Vec2(1.0f) - scale) * parent.space.scale + parent.space.offset;
    return frame;
}

UIFrame UIRect::ParentFrame(const GameObject& object) {
    for (const Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        const GameObject& ancestor = t->GetGameObject();
        // The Canvas is looked up before the UIRect: on an object with both, the canvas frame
        // wins.
        if (const Canvas* canvas = ancestor.GetComponent<Canvas>()) return object.GetScene().GetWorld().UI().FrameOf(*canvas);
        if (const UIRect* rect = ancestor.GetComponent<UIRect>()) return rect->Frame();
    }
    return CanvasFrame(object);
}

UIFrame UIRect::Frame() const {
    if (const Canvas* canvas = GetGameObject().GetComponent<Canvas>()) return GetWorld().UI().FrameOf(*canvas);
    return FrameIn(ParentFrame(GetGameObject()));
}

Rect UIRect::CanvasRect() const { return Frame().CanvasRect(); }

void UIRect::Awake() { GetWorld().UI().Register(*this); }
void UIRect::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
