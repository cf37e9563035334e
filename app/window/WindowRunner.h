#pragma once
#include "app/RunOptions.h"

namespace WeldRun {

// Opens the game window and runs the frame loop at the world's target frame rate with the real
// frame time (capped at 0.1 s). Returns the process exit code. When no display can be opened it
// returns cNoDisplay without touching the world, so the caller can run headless instead.
inline constexpr int cNoDisplay = -100;
int RunWindowed(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame);

} // namespace WeldRun
