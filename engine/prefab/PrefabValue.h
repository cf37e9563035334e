#pragma once
// Reading plain field values of a prefab: the value forms designers write.
//   bool            true / false
//   integers        JSON integers in the type's range
//   float, double   any JSON number
//   std::string     a string
//   Vec2/Vec3/Vec4  [x, y], [x, y, z], [x, y, z, w]
//   Quat            Euler angles in degrees [x, y, z] (see Euler() in engine/core/Math.h)
//   enumerations    an integer, or one of its names when the field has a name table
//   nlohmann::json  any JSON, kept as is
//   std::vector<T>  an array of T;  std::map<std::string, T>  an object of T
//   JSON records    (ENGINE_JSON_RECORD) an object; unknown members are errors here, a missing
//                   member keeps the record's initial value; members use the forms above
// Problems go to the context with the field path ("size: expected [x, y, z]").
#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"
#include "engine/prefab/PrefabReadContext.h"

#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Names of an enumeration's values, for fields designers write as names: {{"Box", MeshShape::Box}, ...}.
template <class E> using EnumNames = std::vector<std::pair<std::string_view, E>>;

// The same table with the values as integers (what the reader uses).
struct PrefabEnumTable {
    std::vector<std::pair<std::string, int64_t>> entries;

    template <class E> static PrefabEnumTable From(const EnumNames<E>& names) {
        PrefabEnumTable table;
        for (const auto& [name, value] : names)
            table.entries.emplace_back(std::string(name), static_cast<int64_t>(value));
        return table;
    }
    // "one of Box, Sphere or an integer"
    std::string Describe() const;
    // The value of a name or of an integer that is in the table; false when it is neither.
    bool Lookup(const nlohmann::json& json, int64_t& value) const;
};

namespace PrefabDetail {

template <class T> inline constexpr bool cAlwaysFalse = false;

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Reads [a, b, ...] of exactly count numbers; false when the form is wrong.
[[nodiscard]] bool ReadNumbers(const nlohmann::json& json, float* out, size_t count);
[[nodiscard]] bool ReadInteger(const nlohmann::json& json, int64_t min, uint64_t max, int64_t& out, const char*& problem);

} // namespace PrefabDetail

// Reads json into value. A problem is reported to context (value is then unspecified).
template <class T>
void ReadPrefabValue(const nlohmann::json& json, T& value, PrefabReadContext& context,
                     const PrefabEnumTable* names = nullptr) {
    using namespace PrefabDetail;
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return context.Fail("expected true or false");
        value = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if (names) {
            int64_t raw = 0;
            if (!names->Lookup(json, raw)) return context.Fail("expected " + names->Describe());
            value = static_cast<T>(raw);
        } else {
            std::underlying_type_t<T> raw{};
            ReadPrefabValue(json, raw, context);
            value = static_cast<T>(raw);
        }
    } else if constexpr (std::is_integral_v<T>) {
        int64_t raw = 0;
        const char* problem = nullptr;
        if (!ReadInteger(json, static_cast<int64_t>(std::numeric_limits<T>::min()),
                         static_cast<uint64_t>(std::numeric_limits<T>::max()), raw, problem))
            return context.Fail(problem);
        value = static_cast<T>(raw);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return context.Fail("expected a number");
        const double raw = json.get<double>();
        if constexpr (std::is_same_v<T, float>)
            if (raw > std::numeric_limits<float>::max() || raw < -std::numeric_limits<float>::max())
                return context.Fail("number out of range");
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return context.Fail("expected a string");
        value = json.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        value = json;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        if (!ReadNumbers(json, glm::value_ptr(value), 2)) return context.Fail("expected [x, y]");
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (!ReadNumbers(json, glm::value_ptr(value), 3)) return context.Fail("expected [x, y, z]");
    } else if constexpr (std::is_same_v<T, Vec4>) {
        if (!ReadNumbers(json, glm::value_ptr(value), 4)) return context.Fail("expected [x, y, z, w]");
    } else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 degrees{0.0f};
        if (!ReadNumbers(json, glm::value_ptr(degrees), 3))
            return context.Fail("expected Euler angles [x, y, z] in degrees");
        value = Euler(degrees);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return context.Fail("expected an array");
        T result;
        result.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            PrefabPathScope scope(context, i);
            ReadPrefabValue(json[i], element, context, names);
            result.push_back(std::move(element));
        }
        value = std::move(result);
    } else if constexpr (IsStringMap<T>::value) {
        if (!json.is_object()) return context.Fail("expected an object");
        T result;
        for (const auto& [key, member] : json.items()) {
            typename T::mapped_type element{};
            PrefabPathScope scope(context, key);
            ReadPrefabValue(member, element, context, names);
            result.emplace(key, std::move(element));
        }
        value = std::move(result);
    } else if constexpr (JsonDetail::DeclaredRecord<T>) {
        if (!json.is_object()) return context.Fail("expected an object");
        for (const auto& item : json.items()) {
            // A named variable, not a structured binding: clang 14 cannot capture those in a lambda.
            const std::string& key = item.key();
            bool known = false;
            JsonDetail::VisitFields(value, [&](const char* name, auto&) { known = known || key == name; });
            if (!known) {
                PrefabPathScope scope(context, key);
                context.Fail("unknown member");
            }
        }
        JsonDetail::VisitFields(value, [&](const char* name, auto& field) {
            const auto found = json.find(name);
            if (found == json.end()) return;
            PrefabPathScope scope(context, name);
            ReadPrefabValue(*found, field, context);
        });
    } else {
        static_assert(cAlwaysFalse<T>, "not a prefab value type (see engine/prefab/PrefabValue.h)");
    }
}

} // namespace Engine
