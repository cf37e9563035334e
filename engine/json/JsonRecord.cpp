#include "engine/json/JsonRecord.h"

#include <nlohmann/json.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace Engine::JsonDetail {

void ReadState::Fail(std::string_view problem) {
    if (errorCount++ > 0) errors += "; ";
    if (!path.empty()) {
        errors += path;
        errors += ": ";
    }
    errors += problem;
}

PathScope::PathScope(ReadState& state, std::string_view member) : mState(state), mSize(state.path.size()) {
    if (!mState.path.empty()) mState.path += '.';
    mState.path += member;
}

PathScope::PathScope(ReadState& state, size_t index) : mState(state), mSize(state.path.size()) {
    mState.path += '[';
    mState.path += std::to_string(index);
    mState.path += ']';
}

double ShortestFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value); // written as null
    // The shortest decimal text that reads back to this float ("0.1" for 0.1f), read as a double:
    // the JSON writer prints that double in its own shortest form, which is the same text.
    // (fmt rather than std::to_chars: the browser build's standard library has no floating-point
    // to_chars. The program never changes the C locale, so strtod reads the '.' fmt writes.)
    char buffer[64];
    const auto written = fmt::format_to_n(buffer, sizeof buffer - 1, "{}", value);
    *written.out = '\0';
    return std::strtod(buffer, nullptr);
}

std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace Engine::JsonDetail
