#include "publisher/PelinorRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"

namespace Pelinor {

RemoteConfig& RemoteConfig::GetInstance() {
    static RemoteConfig instance;
    return instance;
}

void RemoteConfig::Load(const std::filesystem::path& file) {
    mValues = nlohmann::json::object();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        Engine::Log::Info("remote configuration: no '{}', using the defaults", file.string());
        return;
    }
    nlohmann::json values;
    std::string problem;
    if (!Engine::ReadJsonFile(file, values, problem)) {
        Engine::Log::Error("remote configuration: {}; using the defaults", problem);
        return;
    }
    if (!values.is_object()) {
        Engine::Log::Error("remote configuration: '{}' is not a JSON object of key to value; using the defaults",
                           file.string());
        return;
    }
    mValues = std::move(values);
    Engine::Log::Info("remote configuration: {} keys from '{}'", mValues.size(), file.string());
}

void RemoteConfig::SetValues(nlohmann::json values) {
    mValues = values.is_object() ? std::move(values) : nlohmann::json::object();
}

std::string RemoteConfig::Get(std::string_view key, const std::string& defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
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

static float GetNumber(const nlohmann::json& value, float fallback, bool& ok) {
    ok = value.is_number();
    return ok ? value.get<float>() : fallback;
}

float RemoteConfig::GetFloat(std::string_view key, float defaultValue) const {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return defaultValue;
    bool ok = false;
    const float value = GetNumber(*found, defaultValue, ok);
    if (!ok) Engine::Log::Error("remote configuration: \"{}\" should be a number; using its default", key);
    return value;
}

} // namespace Pelinor
