/*
 * Keeps the commands in a flat list, in order of first registration, and finds them by a linear
 * search for the exact name.
 */
#include "engine/debug/DebugCommands.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

void DebugCommands::Register(std::string name, std::string help, std::string argumentHint, Handler handler) {
    auto existing = std::find_if(mCommands.begin(), mCommands.end(), [&](const Command& c) { return c.name == name; });
    // The search has to come first, because this line moves name away.
    Command command{std::move(name), std::move(help), std::move(argumentHint), std::move(handler)};
    // Overwriting in place keeps the command's position in All() when a name is registered again.
    if (existing != mCommands.end())
        *existing = std::move(command);
    else
        mCommands.push_back(std::move(command));
}

bool DebugCommands::Run(std::string_view name, std::string_view argument) {
    auto found = std::find_if(mCommands.begin(), mCommands.end(), [&](const Command& c) { return c.name == name; });
    if (found == mCommands.end()) {
        Log::Error("unknown debug command '{}'", name);
        return false;
    }
    Log::Info("debug command: {} {}", name, argument);
    // The listener hears only of names that were found, never of unknown ones.
    if (mRunListener) mRunListener(name, argument);
    found->handler(argument);
    return true;
}

bool DebugCommands::Has(std::string_view name) const {
    return std::any_of(mCommands.begin(), mCommands.end(), [&](const Command& c) { return c.name == name; });
}

} // namespace Engine
