/*
 * Loads key to value settings from a JSON file and answers typed lookups, each with a default
 * given by the caller. Load and SetValues replace the whole set, so no key from an earlier set
 * survives. A missing key quietly gives the default; a value of the wrong type gives it with an
 * error line, and no conversion between types is tried.
 */
#include "publisher/PelinorRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/platform/PrivateFile.h"

#include <cmath>
#include <limits>

namespace Pelinor {

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    return instance;
}

// A copy of a file that could not be used, beside it, so the next download cannot lose it.
static std::string KeepAside(const std::filesystem::path& file) {
    std::string text, failure;
    // The result is the tail of the caller's error line, hence the leading "; " below. It is empty
    // when the file cannot even be read, as there is then no text to keep.
    if (!Engine::ReadTextFile(file, text, failure)) return "";
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::filesystem::path kept =
        Engine::PrivateFile::KeepDamagedCopy(folder, file.stem().string(), file.extension().string(), text, failure);
    return kept.empty() ? "; it could not be kept aside: " + failure : "; the file was kept as '" + kept.string() + "'";
}

void RemoteConfig::Load(const std::filesystem::path& file) {
    // Emptied before anything can fail, so each early return below leaves a set in which every
    // lookup finds its default.
    mValues = nlohmann::json::object();
    std::error_code error;
    // With the error argument a failed check does not throw; it returns false, and the file is
    // treated as missing.
    if (!std::filesystem::exists(file, error)) {
        Engine::Log::Info("remote configuration: no '{}', using the defaults", file.string());
        return;
    }
    nlohmann::json values;
    std::string problem;
    if (!Engine::ReadJsonFile(file, values, problem)) {
        Engine::Log::Error("remote configuration: {}; using the defaults{}", problem, KeepAside(file));
        return;
    }
    if (!values.is_object()) {
        Engine::Log::Error("remote configuration: '{}' is not a JSON object of key to value; using the defaults{}",
                           file.string(), KeepAside(file));
        return;
    }
    mValues = std::move(values);
    Engine::Log::Info("remote configuration: {} keys from '{}'", mValues.size(), file.string());
}

void RemoteConfig::SetValues(nlohmann::json values) {
    // Anything but an object, such as an array or null, becomes an empty set, without an error
    // line.
    mValues = values.is_object() ? std::move(values) : nlohmann::json::object();
}

std::string RemoteConfig::Get(std::string_view key, const std::string& defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    // A number is not turned into text: for a stored 5 the caller gets the default.
    if (found->is_string()) return found->get<std::string>();
    Engine::Log::Error("remote configuration: \"{}\" should be a text; using its default", key);
    return defaultValue;
}

bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    if (found->is_boolean()) return found->get<bool>();
    Engine::Log::Error("remote configuration: \"{}\" should be true or false; using its default", key);
    return defaultValue;
}

// A finite number that a float can hold; anything else is refused.
static float GetNumber(const nlohmann::json& value, float fallback, bool& ok) {
    // The type is tested first because get<double> throws on a value such as a text.
    const double number = value.is_number() ? value.get<double>() : 0.0;
    // The range is checked on the double, before the cast: 1e39 is finite as a double but above
    // the float maximum of about 3.4e38, so it is refused. Whole numbers pass, so 3 gives 3.0.
    ok = value.is_number() && std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max();
    return ok ? static_cast<float>(number) : fallback;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    bool ok = false;
    // On refusal GetNumber has already put the default into the value, so only the error line
    // depends on ok.
    const float value = GetNumber(*found, defaultValue, ok);
    if (!ok) Engine::Log::Error("remote configuration: \"{}\" should be a finite number; using its default", key);
    return value;
}

} // namespace Pelinor
