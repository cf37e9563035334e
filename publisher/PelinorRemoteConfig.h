#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Pelinor {

// The publisher's remote configuration. This build reads a local JSON file (an object from key
// to value: text keys as strings, bool and float keys as JSON values) once at start-up and
// answers at once, with the caller's default wherever the file has no usable value.
class RemoteConfig {
public:
    static RemoteConfig& GetInstance();

    // Where the file comes from. The publisher's download in the data folder is the game's own: one
    // that cannot be used is moved aside once (so it is not read again at every start), and a
    // symbolic link there is not followed. A file named on the command line is the developer's: it
    // is read where it points and left in place.
    enum class Origin { DataFolder, CommandLine };

    // Reads the file; a missing file means "nothing configured remotely" (an information line).
    // One that cannot be used (larger than maxBytes, not JSON, not an object, unreadable) logs an
    // error naming it and is treated the same.
    void Load(const std::filesystem::path& file, size_t maxBytes, Origin origin);
    // Replaces the values (tests).
    void SetValues(nlohmann::json values);

    std::string Get(std::string_view key, const std::string& defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

private:
    nlohmann::json mValues = nlohmann::json::object();
};

} // namespace Pelinor
