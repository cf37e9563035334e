#pragma once
// Record text into a reused buffer: AppendJson(out, record) appends the same compact text as
// ToJson(record) (JsonRecord.h: members in declaration order, map entries in key order, floats in
// their shortest form, bad UTF-8 replaced, infinities and NaN as null), without building JSON
// values. Once out has grown to the text's size, writing allocates nothing, so a record can be
// written on an event in play (a save on every change of a value). Members of type nlohmann::json
// are the exception: they go through the JSON library and allocate.
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonTextWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Engine {
namespace JsonDetail {

// A double as the JSON library writes it (its own shortest form), or null when not finite.
inline void AppendDouble(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    std::array<char, 64> buffer;
    const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

template <class T> void AppendInteger(std::string& out, T value) {
    std::array<char, 24> buffer;
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
}

template <class T> void AppendValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        AppendInteger(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        AppendInteger(out, value);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendDouble(out, ShortestFloat(value));
    } else if constexpr (std::is_same_v<T, double>) {
        AppendDouble(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendJsonString(out, value);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out += Dump(nlohmann::ordered_json(value));
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            AppendValue(out, static_cast<const typename T::value_type&>(element));
        }
        out += ']';
    } else if constexpr (IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value) {
            if (!first) out += ',';
            first = false;
            AppendJsonString(out, key);
            out += ':';
            AppendValue(out, element);
        }
        out += '}';
    } else if constexpr (MathVector<T> || DeclaredRecord<T>) {
        out += '{';
        bool first = true;
        VisitFields(value, [&](const char* name, const auto& field) {
            if (!first) out += ',';
            first = false;
            AppendJsonString(out, name);
            out += ':';
            AppendValue(out, field);
        });
        out += '}';
    } else {
        static_assert(cAlwaysFalse<T>, "not a JSON record member type: declare it with ENGINE_JSON_RECORD");
    }
}

} // namespace JsonDetail

// Appends the compact JSON text of value (the same bytes as ToJson(value)) to out.
template <class T> void AppendJson(std::string& out, const T& value) { JsonDetail::AppendValue(out, value); }

} // namespace Engine
