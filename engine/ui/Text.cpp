/*
 * Turns alignments into anchors and registers texts with the UI system.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UISystem.h"
#include "engine/World.h"

namespace Engine {

Vec2 AlignAnchor(TextAlign align) {
    // Relies on the enum's order: BottomLeft is 6, so row 2, column 0, anchor (0, 0).
    const int index = static_cast<int>(align);
    const int row = index / 3; // top, middle, bottom
    return {0.5f * static_cast<float>(index % 3), 1.0f - 0.5f * static_cast<float>(row)};
}

void Text::Awake() { GetWorld().UI().Register(*this); }
void Text::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
