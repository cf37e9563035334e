/*
 * Checks JSON against the form a field needs before narrowing it to the field's type. The helpers
 * know nothing of paths: they return false, and ReadPrefabValue reports the failure through the
 * context.
 */
#include "engine/prefab/PrefabValue.h"

#include <nlohmann/json.hpp>

namespace Engine {

std::string PrefabEnumTable::Describe() const {
    std::string text = "one of ";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += ", ";
        text += entries[i].first;
    }
    return text + " or an integer";
}

// Names must match exactly, including case; value is left untouched when nothing matches.
bool PrefabEnumTable::Lookup(const nlohmann::json& json, int64_t& value) const {
    for (const auto& [name, entry] : entries) {
        const bool matches = json.is_string() ? json.get_ref<const std::string&>() == name
                                              : json.is_number_integer() && json.get<int64_t>() == entry;
        if (matches) {
            value = entry;
            return true;
        }
    }
    return false;
}

namespace PrefabDetail {

// On failure, out may already hold the leading numbers.
bool ReadNumbers(const nlohmann::json& json, float* out, size_t count) {
    if (!json.is_array() || json.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        const double value = json[i].get<double>();
        // Tested as double, because casting something like 1e39 to float is undefined.
        if (value > std::numeric_limits<float>::max() || value < -std::numeric_limits<float>::max()) return false;
        out[i] = static_cast<float>(value);
    }
    return true;
}

bool ReadInteger(const nlohmann::json& json, int64_t min, uint64_t max, int64_t& out, const char*& problem) {
    if (!json.is_number_integer()) {
        problem = "expected an integer";
        return false;
    }
    // Set ahead for both range checks below, so problem means something only after a false return.
    problem = "integer out of range";
    if (json.is_number_unsigned()) {
        const uint64_t raw = json.get<uint64_t>();
        // Values above INT64_MAX only fit uint64_t fields, which the prefab format does not need.
        if (raw > max || raw > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(raw);
        return true;
    }
    const int64_t raw = json.get<int64_t>();
    // The sign test comes before the cast: -5 for an int8_t would otherwise become a huge unsigned
    // number and exceed max 127.
    if (raw < min || (raw >= 0 && static_cast<uint64_t>(raw) > max)) return false;
    out = raw;
    return true;
}

} // namespace PrefabDetail
} // namespace Engine
