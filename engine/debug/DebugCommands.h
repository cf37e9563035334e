#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Named commands with one text argument, registered by the game (win the level, add money,
// answer an advertisement, ...). The headless input script and the window's debug board run
// them; they change state only through the services' own operations.
class DebugCommands {
public:
    using Handler = std::function<void(std::string_view argument)>;
    // Told of every command that runs, before its handler (a session recorder).
    using RunListener = std::function<void(std::string_view name, std::string_view argument)>;

    struct Command {
        std::string name;
        std::string help;         // one line for the debug board and --help-like listings
        std::string argumentHint; // empty when the command takes no argument
        Handler handler;
    };

    // A second registration under the same name replaces the first.
    void Register(std::string name, std::string help, std::string argumentHint, Handler handler);
    // Runs a command. Unknown names log an error and return false.
    bool Run(std::string_view name, std::string_view argument = {});
    bool Has(std::string_view name) const;
    const std::vector<Command>& All() const { return mCommands; }
    // One listener at a time; an empty one removes it.
    void SetRunListener(RunListener listener) { mRunListener = std::move(listener); }

private:
    std::vector<Command> mCommands;
    RunListener mRunListener;
};

} // namespace Engine
