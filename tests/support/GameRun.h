#pragma once
// Runs the built weldrun binary headless for end-to-end tests and collects what it leaves: the
// exit code, the state dump and the engine log (its standard error).
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The save store as a run left it in the stored preferences of its data folder.
inline nlohmann::json StoredSaveStore(const std::filesystem::path& dataDir) {
    const nlohmann::json preferences = nlohmann::json::parse(ReadFile(dataDir / "preferences.json"));
    return nlohmann::json::parse(preferences["Save"].get<std::string>());
}

// The value of `key` in one of the save store's lists ("ID", "SD", ...), or null.
inline nlohmann::json SavedValue(const nlohmann::json& store, const std::string& list, const std::string& key) {
    for (const nlohmann::json& entry : store[list])
        if (entry["K"] == key) return entry["V"];
    return nullptr;
}

// NOLINTNEXTLINE(bugprone-exception-escape): moving an nlohmann::json never throws; the check cannot tell
struct GameRun {
    int exitCode = -1;
    nlohmann::json dump;
    std::string log; // standard error: the engine log, one "[level] text" line each

    // The log lines that start with prefix, without it.
    std::vector<std::string> LogLines(const std::string& prefix) const {
        std::vector<std::string> lines;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
        return lines;
    }
};

// Runs `weldrun --headless --frames N --data-dir D --dump-state <work>/dump.json <extra>`, with the
// log in <work>/log.txt. extra is appended as it is (quote paths in it).
inline GameRun RunWeldrun(const std::filesystem::path& work, int frames, const std::filesystem::path& dataDir,
                          const std::string& extra = {}) {
    const std::filesystem::path dump = work / "dump.json";
    const std::filesystem::path log = work / "log.txt";
    std::filesystem::remove(dump);
    const std::string command = std::string("'") + WELDRUN_BINARY + "' --headless --frames " + std::to_string(frames) +
                                " --data-dir '" + dataDir.string() + "' --dump-state '" + dump.string() + "' " + extra +
                                " > /dev/null 2> '" + log.string() + "'";
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.log = ReadFile(log);
    if (std::filesystem::exists(dump)) run.dump = nlohmann::json::parse(ReadFile(dump));
    return run;
}

} // namespace TestSupport
