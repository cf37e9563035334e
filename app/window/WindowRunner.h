#pragma once
#include "app/RunOptions.h"

namespace WeldRun {

// Opens the game window and runs the frame loop at the world's target frame rate with the real
// frame time (capped at 0.1 s). Returns the process exit code. When no display can be opened it
// returns cNoDisplay without touching the world, so the caller can run headless instead. When a
// display is there but gives no OpenGL 3.3, it says why (in a message box too, see
// NoOpenGlNotice.h) and returns 1.
inline constexpr int cNoDisplay = -100;
int RunWindowed(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame);

} // namespace WeldRun
