#pragma once
// Reads the reports the game wrote to its analytics log (one JSON object a line), for tests that
// check what was sent.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

// The publisher ("Pelinor") reports named `name` in the log file, in the order written.
inline std::vector<nlohmann::json> PelinorReports(const std::filesystem::path& logFile, const std::string& name) {
    std::vector<nlohmann::json> found;
    std::ifstream in(logFile);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json report = nlohmann::json::parse(line);
        if (report["service"] == "Pelinor" && report["name"] == name) found.push_back(std::move(report));
    }
    return found;
}

// The parameter `key` of a report, or null when it has none.
inline nlohmann::json ReportParam(const nlohmann::json& report, const std::string& key) {
    for (const nlohmann::json& parameter : report["params"])
        if (parameter["key"] == key) return parameter;
    return nullptr;
}

} // namespace TestSupport
