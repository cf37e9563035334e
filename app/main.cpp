#include "app/CommandLine.h"

#ifdef WELDRUN_HAS_WINDOW
#include "app/window/WindowRunner.h"
static constexpr WeldRun::WindowRunnerFunction cWindowRunner = &WeldRun::RunWindowed;
#else
static constexpr WeldRun::WindowRunnerFunction cWindowRunner = nullptr;
#endif

int main(int argc, char** argv) { return WeldRun::RunFromCommandLine(argc, argv, cWindowRunner); }
