#pragma once
#include "app/RunOptions.h"

#include <string_view>

namespace WeldRun {

// The windowed runner, when the binary was built with one (see app/window/WindowRunner.h).
using WindowRunnerFunction = int (*)(const RunOptions&, Engine::World&, const FrameHook&);

// Parses the command line and runs the game headless or in a window. Returns the exit code: 0
// after a normal run, 1 when the game cannot start or run, 2 for a command-line error. `version` and `revision` are the build's (the content's version with
// the commit, and the git revision), for --version and recordings.
int RunFromCommandLine(int argc, char** argv, WindowRunnerFunction windowRunner, std::string_view version = "unknown",
                       std::string_view revision = "unknown");

} // namespace WeldRun
