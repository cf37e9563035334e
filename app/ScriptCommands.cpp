#include "app/ScriptCommands.h"

#include "app/HeadlessRunner.h"
#include "engine/World.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <string>

namespace WeldRun {

void RegisterScriptCommands(Engine::World& world) {
    // A script can keep the state of a moment of its run beside the final dump.
    world.Commands().Register("dump", "Write the state dump to a file now", "file", [&world](std::string_view argument) {
        if (argument.empty())
            Engine::Log::Error("dump: expected a file name");
        else
            WriteStateDump(world, std::filesystem::path(std::string(argument)));
    });
    world.Commands().Register("quit", "End the run after this frame", "", [&world](std::string_view) { world.RequestQuit(); });
}

} // namespace WeldRun
