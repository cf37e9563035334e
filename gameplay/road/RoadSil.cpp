/*
 * Hides meshes by object name below a list of objects, disabling only their renderers and leaving
 * the objects themselves as they are.
 */
#include "gameplay/road/RoadSil.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Zalt::InGame {

void RoadSil::Set() {
    std::vector<Engine::MeshRenderer*> renderers;
    for (Engine::GameObject* object : _objs) {
        if (!object) continue;
        renderers.clear();
        object->GetComponentsInChildren<Engine::MeshRenderer>(renderers, true);
        for (Engine::MeshRenderer* renderer : renderers)
            if (renderer->GetGameObject().Name() == cHiddenName) renderer->SetEnabled(false);
    }
}

} // namespace Zalt::InGame
