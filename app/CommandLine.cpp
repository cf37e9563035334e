#include "app/CommandLine.h"

#include "engine/World.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace WeldRun {

int RunFromCommandLine(int argc, char** argv, WindowRunnerFunction) {
    CLI::App cli{"Weld Run: steer, collect, weld."};
    int frames = 600;
    cli.add_option("--frames", frames, "Number of frames to run");
    CLI11_PARSE(cli, argc, argv);
    Engine::World world;
    for (int i = 0; i < frames; ++i) world.Step(1.0f / 60.0f);
    std::printf("ran %d frames\n", frames);
    return 0;
}

} // namespace WeldRun
