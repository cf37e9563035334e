#pragma once
#include "app/RunOptions.h"

namespace WeldRun {

// The window runner's "no display" answer (the same value as app/window/WindowRunner.h).
inline constexpr int cNoDisplayResult = -100;

// Fills a new world before its first frame: the game, or the demo scene with --demo.
void SetUpWorld(const RunOptions& options, Engine::World& world);

} // namespace WeldRun
