#include "levelgen/Number.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>

namespace Zalt::LevelGen {

Number Rounded(Number value) {
    if (value.IsWhole() || !(value.Value() > -1e15 && value.Value() < 1e15)) return value;
    // printf rounds the exact binary value to three decimals; reading it back gives the nearest double.
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value.Value());
    return Number(std::strtod(text, nullptr));
}

nlohmann::ordered_json ToJson(Number value) {
    if (value.IsWhole()) return value.AsWhole();
    return value.Value();
}

bool FromJson(const nlohmann::ordered_json& json, Number& out) {
    if (json.is_number_integer()) {
        out = Number::Whole(json.get<int64_t>());
        return true;
    }
    if (json.is_number_float()) {
        out = Number(json.get<double>());
        return true;
    }
    return false;
}

} // namespace Zalt::LevelGen
