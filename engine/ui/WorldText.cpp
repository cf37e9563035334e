#include "engine/ui/WorldText.h"

#include "engine/scene/Transform.h"
#include "engine/ui/UISystem.h"
#include "engine/World.h"

namespace Engine {

Vec3 WorldText::WorldPoint() const { return GetTransform().Position(); }

void WorldText::Awake() { GetWorld().UI().Register(*this); }
void WorldText::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
