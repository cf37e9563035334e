/*
 * Ties an image's lifetime to its entry in the UI system.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UISystem.h"
#include "engine/World.h"

namespace Engine {

void Image::Awake() { GetWorld().UI().Register(*this); }
void Image::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
