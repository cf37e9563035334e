#pragma once
#include "app/RunOptions.h"

#include <string_view>

namespace WeldRun {

// The windowed runner, when the binary was built with one (see app/window/WindowRunner.h).
using WindowRunnerFunction = int (*)(const RunOptions&, Engine::World&, const FrameHook&);

// Parses the command line and runs the game headless or in a window. Returns the exit code.
// `revision` is the build's git revision, for --version.
int RunFromCommandLine(int argc, char** argv, WindowRunnerFunction windowRunner,
                       std::string_view revision = "unknown");

} // namespace WeldRun
