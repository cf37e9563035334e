#pragma once
// JSON records: plain structs read from and written to JSON by member name.
//
//   struct Upgrade { int Money = 10; float Rate = 0.5f; Kind Type = Kind::Gun; };
//   ENGINE_JSON_RECORD(Upgrade, Money, Rate, Type)   // at namespace scope, in Upgrade's namespace
//
//   Upgrade upgrade;                                 // initial values are the defaults
//   std::string error;
//   if (!Engine::FromJson(text, upgrade, error)) Log::Error("{}: {}", file, error);
//   std::string text = Engine::ToJson(upgrade);      // {"Money":10,"Rate":0.5,"Type":0}
//
// Reading works INTO an existing value:
//   - a member the text lacks keeps the value it had (the record's initial value);
//   - members the record does not declare are ignored;
//   - a member of the wrong type is an error naming its path ("UpgradeList[3].Money: expected
//     integer") and leaves that member unchanged; the other members are still read;
//   - an array replaces the whole vector and an object replaces the whole map; each new element
//     starts from a value-initialised element (for records: their initial values);
//   - enumerations are integers; integers must be JSON integers in the member type's range;
//     float and double members accept any JSON number.
// Writing is compact (no white space), members in declaration order, map entries in key order.
// Floats are written in their shortest form that reads back to the same float: 0.1f → 0.1,
// 1e-7f → 1e-07, and an integral float keeps its decimal point: 3.0f → 3.0. Infinities and NaN,
// which JSON cannot hold, are written as null (and null reads back as an error).
//
// Supported member types: bool, every integer type, float, double, enumerations, std::string,
// nlohmann::json (kept as is), Vec2/Vec3/Vec4 ({"x":..,"y":..,"z":..,"w":..}), Quat
// ({"x","y","z","w"}), other records, std::vector<T> and std::map<std::string, T> of these.
// Reading and writing allocate (they build text and JSON values): not for per-frame work.
#include "engine/core/Math.h"
#include "engine/json/JsonForEach.h"
#include "engine/json/JsonParse.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Declares a record: the listed members are its fields, in this order. Use at namespace scope, in
// the namespace of Type, after its definition. Up to 40 fields.
#define ENGINE_JSON_RECORD(Type, ...)                                                             \
    template <class EngineJsonVisitor> inline void EngineJsonVisitFields(Type& record, EngineJsonVisitor&& visit) { \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }                                                                                             \
    template <class EngineJsonVisitor>                                                            \
    inline void EngineJsonVisitFields(const Type& record, EngineJsonVisitor&& visit) {            \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }

// The same, written inside the struct's body (for records with private members).
#define ENGINE_JSON_RECORD_MEMBERS(Type, ...)                                                     \
    template <class EngineJsonVisitor> friend void EngineJsonVisitFields(Type& record, EngineJsonVisitor&& visit) { \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }                                                                                             \
    template <class EngineJsonVisitor>                                                            \
    friend void EngineJsonVisitFields(const Type& record, EngineJsonVisitor&& visit) {            \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_VISIT_FIELD, __VA_ARGS__)                                \
    }

#define ENGINE_JSON_VISIT_FIELD(field) visit(#field, record.field);

namespace Engine {
namespace JsonDetail {

// Where reading is (the field path) and what went wrong so far.
struct ReadState {
    std::string path;   // "UpgradeList[3].Money"; empty at the top level
    std::string errors; // "path: problem", joined by "; "
    size_t errorCount = 0;
    void Fail(std::string_view problem);
};

// Appends one step to the path for as long as it lives.
class PathScope {
public:
    PathScope(ReadState& state, std::string_view member);
    PathScope(ReadState& state, size_t index);
    ~PathScope() { mState.path.resize(mSize); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    ReadState& mState;
    size_t mSize;
};

// The double that prints like the shortest text of the float (see the header comment).
double ShortestFloat(float value);

template <class T> inline constexpr bool cAlwaysFalse = false;
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

struct FieldProbe {
    template <class F> void operator()(const char*, F&) const {}
};

template <class T>
concept DeclaredRecord = requires(T& record) { EngineJsonVisitFields(record, FieldProbe{}); };

template <class T>
concept MathVector = std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4> ||
                     std::is_same_v<T, Quat>;

// The fields of a record or a math vector, by name, in order. R may be const.
template <class R, class V> void VisitFields(R& record, V&& visit) {
    using Plain = std::remove_const_t<R>;
    if constexpr (MathVector<Plain>) {
        visit("x", record.x);
        visit("y", record.y);
        if constexpr (!std::is_same_v<Plain, Vec2>) visit("z", record.z);
        if constexpr (std::is_same_v<Plain, Vec4> || std::is_same_v<Plain, Quat>) visit("w", record.w);
    } else {
        EngineJsonVisitFields(record, visit);
    }
}

template <class T> void ReadInteger(const nlohmann::json& json, T& value, ReadState& state) {
    if (!json.is_number_integer()) return state.Fail("expected integer");
    if (json.is_number_unsigned()) {
        const uint64_t raw = json.get<uint64_t>();
        if (raw > static_cast<uint64_t>(std::numeric_limits<T>::max())) return state.Fail("integer out of range");
        value = static_cast<T>(raw);
    } else {
        const int64_t raw = json.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (raw < 0 || static_cast<uint64_t>(raw) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                return state.Fail("integer out of range");
        } else {
            if (raw < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                raw > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return state.Fail("integer out of range");
        }
        value = static_cast<T>(raw);
    }
}

template <class T> void ReadValue(const nlohmann::json& json, T& value, ReadState& state) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return state.Fail("expected boolean");
        value = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        auto raw = static_cast<std::underlying_type_t<T>>(value);
        const size_t errorsBefore = state.errorCount;
        ReadInteger(json, raw, state);
        if (state.errorCount == errorsBefore) value = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        ReadInteger(json, value, state);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return state.Fail("expected number");
        const double raw = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (raw > std::numeric_limits<float>::max() || raw < -std::numeric_limits<float>::max())
                return state.Fail("number out of range");
        }
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return state.Fail("expected string");
        value = json.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        value = json;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return state.Fail("expected array");
        T result;
        result.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            PathScope scope(state, i);
            ReadValue(json[i], element, state);
            result.push_back(std::move(element));
        }
        value = std::move(result);
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) return state.Fail("expected object");
        T result;
        for (const auto& [key, member] : json.items()) {
            typename T::mapped_type element{};
            PathScope scope(state, key);
            ReadValue(member, element, state);
            result.emplace(key, std::move(element));
        }
        value = std::move(result);
    } else if constexpr (MathVector<T> || DeclaredRecord<T>) {
        if (!json.is_object()) return state.Fail("expected object");
        VisitFields(value, [&](const char* name, auto& field) {
            const auto found = json.find(name);
            if (found == json.end()) return;
            PathScope scope(state, name);
            ReadValue(*found, field, state);
        });
    } else {
        static_assert(cAlwaysFalse<T>, "not a JSON record member type: declare it with ENGINE_JSON_RECORD");
    }
}

template <class T> void WriteValue(const T& value, nlohmann::ordered_json& out) {
    if constexpr (std::is_enum_v<T>) {
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = ShortestFloat(value);
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        out = value; // bool too
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = nlohmann::ordered_json(value);
    } else if constexpr (IsVector<T>::value) {
        out = nlohmann::ordered_json::array();
        for (const auto& element : value) {
            out.push_back(nullptr);
            WriteValue(static_cast<const typename T::value_type&>(element), out.back());
        }
    } else if constexpr (IsStringMap<T>::value) {
        out = nlohmann::ordered_json::object();
        for (const auto& [key, element] : value) WriteValue(element, out[key]);
    } else if constexpr (MathVector<T> || DeclaredRecord<T>) {
        out = nlohmann::ordered_json::object();
        VisitFields(value, [&](const char* name, const auto& field) { WriteValue(field, out[name]); });
    } else {
        static_assert(cAlwaysFalse<T>, "not a JSON record member type: declare it with ENGINE_JSON_RECORD");
    }
}

// Compact text that never throws: text that is not valid UTF-8 is written with replacement marks.
std::string Dump(const nlohmann::ordered_json& json);

} // namespace JsonDetail

// The JSON value of a record (or of any supported type), members in declaration order.
template <class T> nlohmann::ordered_json ToJsonValue(const T& value) {
    nlohmann::ordered_json out;
    JsonDetail::WriteValue(value, out);
    return out;
}

// Compact JSON text of a record (or of any supported type).
template <class T> std::string ToJson(const T& value) { return JsonDetail::Dump(ToJsonValue(value)); }

// Reads a JSON value into value (see the rules at the top). Returns false when any member had the
// wrong type; error then lists every such member with its path, joined by "; ".
template <class T> [[nodiscard]] bool FromJsonValue(const nlohmann::json& json, T& value, std::string& error) {
    JsonDetail::ReadState state;
    JsonDetail::ReadValue(json, value, state);
    error = std::move(state.errors);
    return state.errorCount == 0;
}

// Parses text and reads it into value. Text that is not JSON leaves value untouched and gives
// "line L, column C: ..."; wrong member types give the errors of FromJsonValue.
template <class T> [[nodiscard]] bool FromJson(std::string_view text, T& value, std::string& error) {
    nlohmann::json json;
    if (!ParseJson(text, json, error)) return false;
    return FromJsonValue(json, value, error);
}

// Reads a whole file into value. Every error names the file: "cannot read '<file>': ...",
// "<file>: line L, column C: ..." or "<file>: <field>: expected ...". Members that could be
// read are kept.
template <class T> [[nodiscard]] bool FromJsonFile(const std::filesystem::path& file, T& value, std::string& error) {
    nlohmann::json json;
    if (!ReadJsonFile(file, json, error)) return false;
    if (FromJsonValue(json, value, error)) return true;
    error = file.string() + ": " + error;
    return false;
}

} // namespace Engine
