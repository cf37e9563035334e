/*
 * Enters the canvas in its world's UI system and takes it out again.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UISystem.h"
#include "engine/World.h"

namespace Engine {

void Canvas::Awake() { GetWorld().UI().Register(*this); }
void Canvas::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
