#pragma once

namespace WeldRun {

// Parses the command line and runs the game headless or in a window. Returns the exit code.
int RunFromCommandLine(int argc, char** argv);

} // namespace WeldRun
