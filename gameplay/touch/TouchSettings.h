#pragma once
#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <filesystem>

enum class SelectedTouchSystem : int32_t { None = 0, MouseButton = 1, MouseButtonWithRaycast = 2, Swipe = 3, Drag = 4 };
enum class UpdateTypeForTouch : int32_t { Fixed = 0, Update = 1 };
enum class ClickControl : int32_t { Empty = 0, Down = 1, Set = 2, Up = 3 };

// The touch settings asset (content/settings/TouchSettings.json). Kept for the touch-controller
// variants; the run's finger steering reads the touch list directly and does not consult it.
struct TouchSettings {
    ::SelectedTouchSystem SelectedTouchSystem = ::SelectedTouchSystem::Drag;
    UpdateTypeForTouch UpdateType = UpdateTypeForTouch::Update;
    float SwipeTresholdPixel = 100.0f; // pixels
    float DragLerpRange = 0.1f;
    int32_t RaycastLayer = ~0;  // physics layer mask
    float RayDistance = 100.0f; // metres
    bool DebugRayLine = true;

    // Reads the asset into settings; on a missing or bad file logs an error naming the file and
    // field and keeps what could not be read at its default.
    [[nodiscard]] static bool Load(const std::filesystem::path& file, TouchSettings& settings);
};
ENGINE_JSON_RECORD(TouchSettings, SelectedTouchSystem, UpdateType, SwipeTresholdPixel, DragLerpRange, RaycastLayer,
                   RayDistance, DebugRayLine)
