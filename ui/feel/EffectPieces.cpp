/*
 * Creates one image object under a parent from a short description and leaves it inactive, for the
 * effect to show when it plays.
 */
#include "ui/feel/EffectPieces.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace Zalt::Core {

Engine::GameObject& MakeEffectPiece(Engine::Transform& parent, const EffectPiece& piece) {
    Engine::GameObject& object = parent.GetGameObject().GetScene().CreateObject(piece.name, &parent);
    auto& rect = object.AddComponent<Engine::UIRect>();
    // Equal anchors pin the piece to a single point of the parent's rect.
    rect.anchorMin = rect.anchorMax = piece.anchor;
    rect.size = piece.size;
    auto& image = object.AddComponent<Engine::Image>();
    image.sprite = piece.sprite;
    image.color = piece.color;
    // Keeps pieces that fly over buttons from catching their taps.
    image.raycastTarget = false;
    object.SetActive(false);
    return object;
}

} // namespace Zalt::Core
