#pragma once
#include "app/RunOptions.h"

#include <nlohmann/json.hpp>

namespace WeldRun {

// Runs the frame loop without a window at a fixed frame time, calling beforeFrame before every
// frame, until the frame count is reached or the world asks to quit. Returns the exit code.
int RunHeadless(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame);

// Writes the state dump (frame, time, and every subsystem's section) as JSON. Returns false
// with an error line naming the file when it cannot be written.
// The state dump as JSON: the frame, the game time, and every subsystem's section.
nlohmann::json BuildStateDump(Engine::World& world);

bool WriteStateDump(Engine::World& world, const std::filesystem::path& file);

} // namespace WeldRun
