#include "engine/ui/WorldText.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UISystem.h"
#include "engine/World.h"

#include <cmath>

namespace Engine {

Vec3 WorldText::WorldPoint() const { return GetTransform().Position(); }

float WorldText::DrawnFontSize() const {
    return scaleWithTransform ? fontSize * std::abs(GetTransform().LossyScale().y) : fontSize;
}

void WorldText::Awake() { GetWorld().UI().Register(*this); }
void WorldText::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
