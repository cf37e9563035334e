#pragma once
#include "app/RunOptions.h"

#include <filesystem>
#include <memory>

namespace WeldRun {

// The window runner's "no display" answer (the same value as app/window/WindowRunner.h).
inline constexpr int cNoDisplayResult = -100;

// What a running world needs besides itself (the component registry its asset builders use).
// It must outlive the world.
class GameContext {
public:
    virtual ~GameContext() = default;
};

// Fills a new world before its first frame: the game's main scene, or the demo scene with
// --demo. Returns false (after an error line) when the main scene cannot be built.
bool SetUpWorld(const RunOptions& options, Engine::World& world, std::unique_ptr<GameContext>& context);

// The error line of a start refused for want of the game's settings asset (missing or damaged).
void LogSettingsUnreadable(const std::filesystem::path& file);

} // namespace WeldRun
