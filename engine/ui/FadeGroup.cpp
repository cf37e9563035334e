/*
 * Ties the group to the UI system and works out its combined alpha.
 */
#include "engine/ui/FadeGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "engine/World.h"

namespace Engine {

float FadeGroup::EffectiveAlpha() const {
    float result = alpha;
    // Starts at the parent because alpha is already in: 0.5 under 0.5 gives 0.25.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const FadeGroup* group = t->GetGameObject().GetComponent<FadeGroup>(); group && group->Enabled())
            result *= group->alpha;
    return result;
}

void FadeGroup::Awake() { GetWorld().UI().Register(*this); }
void FadeGroup::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
