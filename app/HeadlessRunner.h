#pragma once
#include "app/RunOptions.h"

#include <nlohmann/json.hpp>

namespace WeldRun {

// Runs the game without a window through the fixed-step loop, with --fixed-dt (or the uneven
// seeded mix) as the display's frame time, calling beforeFrame before every step, until the
// step count is reached or the world asks to quit. Prints a summary with the state digest.
// Returns the exit code.
int RunHeadless(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame);

// Writes the state dump (frame, time, the state digest and every subsystem's section) as JSON. Returns false
// with an error line naming the file when it cannot be written.
// The state dump as JSON: the frame, the game time, and every subsystem's section.
nlohmann::json BuildStateDump(Engine::World& world);

bool WriteStateDump(Engine::World& world, const std::filesystem::path& file);

} // namespace WeldRun
