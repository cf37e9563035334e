#pragma once
#include "app/RunOptions.h"

#include <string_view>

namespace WeldRun {

// The windowed runner, when the binary was built with one (see app/window/WindowRunner.h).
using WindowRunnerFunction = int (*)(const RunOptions&, Engine::World&, const FrameHook&);

// What --version prints: the build's version (the content's with the commit) and git revision.
struct BuildStamp {
    std::string_view version = "unknown";
    std::string_view revision = "unknown";
};

// Parses the command line and runs the game headless or in a window. Returns the exit code: 0
// after a normal run, 1 when the game cannot start or run, 2 for a command-line error.
int RunFromCommandLine(int argc, char** argv, WindowRunnerFunction windowRunner, BuildStamp build = {});

} // namespace WeldRun
