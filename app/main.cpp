/*
 * Hands the command line to RunFromCommandLine with the build's version and revision, and a window
 * runner that is null unless WELDRUN_HAS_WINDOW is defined.
 */
#include "app/CommandLine.h"
#include "WeldRunRevision.h" // generated at build time: WELDRUN_BUILD_VERSION, WELDRUN_GIT_REVISION

#ifdef WELDRUN_HAS_WINDOW
#include "app/window/WindowRunner.h"
static constexpr WeldRun::WindowRunnerFunction cWindowRunner = &WeldRun::RunWindowed;
#else
static constexpr WeldRun::WindowRunnerFunction cWindowRunner = nullptr;
#endif

int main(int argc, char** argv) {
    return WeldRun::RunFromCommandLine(argc, argv, cWindowRunner, WELDRUN_BUILD_VERSION, WELDRUN_GIT_REVISION);
}
