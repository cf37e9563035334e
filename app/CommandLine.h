#pragma once
#include "app/RunOptions.h"

namespace WeldRun {

// The windowed runner, when the binary was built with one (see app/window/WindowRunner.h).
using WindowRunnerFunction = int (*)(const RunOptions&, Engine::World&, const FrameHook&);

// Parses the command line and runs the game headless or in a window. Returns the exit code.
int RunFromCommandLine(int argc, char** argv, WindowRunnerFunction windowRunner);

} // namespace WeldRun
