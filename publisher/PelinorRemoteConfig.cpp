/*
 * Holds a JSON object of configuration values and answers typed lookups from it, giving the
 * caller's default when a key is absent or has the wrong type. Load empties the object first and
 * fills it only after the file has been read, parsed and found to be an object, so every early
 * return leaves just the defaults. The getters share that one object and convert nothing between
 * types, apart from narrowing numbers to float.
 */
#include "publisher/PelinorRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/platform/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace Pelinor {

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    return instance;
}

// A file that cannot be used is moved aside when it is the game's own, so the next start reads
// the defaults without it and the damaged text is kept for a look.
static std::string SetAside(const std::filesystem::path& file, RemoteConfig::Origin origin) {
    // Returns the tail of the caller's error message. The move happens while the message's
    // arguments are being evaluated, so the log line can already tell how it went.
    if (origin == RemoteConfig::Origin::CommandLine) return "; the file is left as it is";
    std::string failure;
    const std::filesystem::path moved = Engine::PrivateFile::MoveDamagedAside(file, failure);
    return moved.empty() ? "; it could not be moved aside: " + failure : "; the file was moved to '" + moved.string() + "'";
}

void RemoteConfig::Load(const std::filesystem::path& file, size_t maxBytes, Origin origin) {
    // Values from an earlier Load are dropped even if this one fails, so old and new settings
    // never mix.
    mValues = nlohmann::json::object();
    std::string text, problem;
    // Starts as Failed, so a command-line file that ReadTextFile cannot read ends in the error
    // case with its problem text.
    Engine::PrivateFile::ReadResult read = Engine::PrivateFile::ReadResult::Failed;
    if (origin == Origin::DataFolder) {
        read = Engine::PrivateFile::Read(file, maxBytes, text, problem);
    } else {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (error && !std::filesystem::exists(file, error)) {
            read = Engine::PrivateFile::ReadResult::Missing;
        } else if (!error && size > maxBytes) {
            // Decided from the size alone, before any of the text is read into memory.
            read = Engine::PrivateFile::ReadResult::TooLarge;
            problem = fmt::format("'{}' is {} bytes, over the limit of {} bytes", file.string(), size, maxBytes);
        } else if (Engine::ReadTextFile(file, text, problem)) {
            read = Engine::PrivateFile::ReadResult::Read;
        }
    }
    switch (read) {
    case Engine::PrivateFile::ReadResult::Read: break;
    case Engine::PrivateFile::ReadResult::Missing:
        Engine::Log::Info("remote configuration: no '{}', using the defaults", file.string());
        return;
    case Engine::PrivateFile::ReadResult::SymbolicLink:
    case Engine::PrivateFile::ReadResult::Failed: // not read at all: nothing known to be damaged
        Engine::Log::Error("remote configuration: {}; using the defaults", problem);
        return;
    case Engine::PrivateFile::ReadResult::TooLarge:
        Engine::Log::Error("remote configuration: {}; using the defaults{}", problem, SetAside(file, origin));
        return;
    }
    nlohmann::json values;
    if (!Engine::ParseJson(text, values, problem)) {
        Engine::Log::Error("remote configuration: {}: {}; using the defaults{}", file.string(), problem,
                           SetAside(file, origin));
        return;
    }
    // Text such as [1, 2] is valid JSON and parses, but it has no keys to look up.
    if (!values.is_object()) {
        Engine::Log::Error("remote configuration: '{}' is not a JSON object of key to value; using the defaults{}",
                           file.string(), SetAside(file, origin));
        return;
    }
    mValues = std::move(values);
    Engine::Log::Info("remote configuration: {} keys from '{}'", mValues.size(), file.string());
}

// Anything but an object is replaced by an empty one, so each lookup then gives its default.
void RemoteConfig::SetValues(nlohmann::json values) {
    mValues = values.is_object() ? std::move(values) : nlohmann::json::object();
}

// An absent key is normal and silent. A value of another type, such as 5 where a text is expected,
// logs an error on each call.
std::string RemoteConfig::Get(std::string_view key, const std::string& defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    if (found->is_string()) return found->get<std::string>();
    Engine::Log::Error("remote configuration: \"{}\" should be a text; using its default", key);
    return defaultValue;
}

// Only a JSON true or false counts: 1 or "true" logs an error and gives the default.
bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    if (found->is_boolean()) return found->get<bool>();
    Engine::Log::Error("remote configuration: \"{}\" should be true or false; using its default", key);
    return defaultValue;
}

// A finite number that a float can hold; anything else is refused.
static float GetNumber(const nlohmann::json& value, float fallback, bool& ok) {
    // The range is checked as a double, because converting a double beyond float's range is
    // undefined behaviour. So 1e39 is refused, as float ends near 3.4e38, while the integer 3 is
    // accepted as 3.0. The 0.0 for a non-number is never returned, since ok is then false.
    const double number = value.is_number() ? value.get<double>() : 0.0;
    ok = value.is_number() && std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
    return ok ? static_cast<float>(number) : fallback;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    bool ok = false;
    // On refusal GetNumber has already returned the default, so only the error remains to be
    // logged.
    const float value = GetNumber(*found, defaultValue, ok);
    if (!ok) Engine::Log::Error("remote configuration: \"{}\" should be a finite number; using its default", key);
    return value;
}

} // namespace Pelinor
