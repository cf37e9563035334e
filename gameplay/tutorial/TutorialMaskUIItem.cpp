#include "gameplay/tutorial/TutorialMaskUIItem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRect.h"

namespace Zalt::Core {

void TutorialMaskUIItem::OpenMask(Engine::Vec2 canvasPoint) {
    OpenItem();
    MoveTo(canvasPoint);
}

void TutorialMaskUIItem::MoveTo(Engine::Vec2 canvasPoint) {
    auto* rect = GetGameObject().GetComponent<Engine::UIRect>();
    if (!rect) {
        Engine::Log::Error("TutorialMaskUIItem on '{}': the object has no UIRect to move", GetGameObject().Name());
        return;
    }
    // Anchored at the parent's bottom-left corner, the pivot sits at parent.min + position + the
    // transform's local (x, y), in the parent's layout space; the parent's space maps that to canvas.
    const Engine::UIFrame parent = Engine::UIRect::ParentFrame(GetGameObject());
    const Engine::Vec2 inParent = (canvasPoint - parent.space.offset) / parent.space.scale;
    const Engine::Vec3& local = GetTransform().LocalPosition();
    rect->anchorMin = rect->anchorMax = Engine::Vec2(0.0f);
    rect->position = inParent - parent.layout.min - Engine::Vec2(local.x, local.y);
}

} // namespace Zalt::Core
