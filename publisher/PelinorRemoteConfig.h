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

    // Reads the file; a missing file means "nothing configured remotely" (an information line),
    // an unreadable one logs an error naming it and is treated the same.
    void Load(const std::filesystem::path& file);
    // Replaces the values (tests).
    void SetValues(nlohmann::json values);

    std::string Get(std::string_view key, const std::string& defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

private:
    nlohmann::json mValues = nlohmann::json::object();
};

} // namespace Pelinor
