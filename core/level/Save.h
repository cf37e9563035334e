#pragma once
#include "core/save/Data.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <type_traits>

namespace Zalt::InGame {

// Keyed values a level object carries, one per value type of the save store, each with a
// value-changed callback (unset: nothing is told). An entry whose key is empty is not in use.
// The values live only as long as the level; nothing is written to the save store.
class Save : public Engine::Component {
public:
    Data<std::string> StringData;
    Data<int> IntegerData;
    Data<float> FloatData;
    Data<bool> BooleanData;
    Data<Engine::Vec3> Vector3Data;
    Data<Engine::Vec2> Vector2Data;

    std::function<void(int)> CallbackInt;
    std::function<void(float)> CallbackFloat;
    std::function<void(const std::string&)> CallbackString;
    std::function<void(bool)> CallbackBoolean;
    std::function<void(const Engine::Vec3&)> CallbackVector3;
    std::function<void(const Engine::Vec2&)> CallbackVector2;

    // Stores value in the entry of T's type and tells that type's callback.
    template <class T> void SetData(T value) {
        Entry<T>().V = value;
        if (auto& callback = Callback<T>()) callback(Entry<T>().V);
    }

    template <class T> Data<T>& Entry() {
        if constexpr (std::is_same_v<T, std::string>)
            return StringData;
        else if constexpr (std::is_same_v<T, int>)
            return IntegerData;
        else if constexpr (std::is_same_v<T, float>)
            return FloatData;
        else if constexpr (std::is_same_v<T, bool>)
            return BooleanData;
        else if constexpr (std::is_same_v<T, Engine::Vec3>)
            return Vector3Data;
        else
            return Vector2Data;
    }

private:
    template <class T> auto& Callback() {
        if constexpr (std::is_same_v<T, std::string>)
            return CallbackString;
        else if constexpr (std::is_same_v<T, int>)
            return CallbackInt;
        else if constexpr (std::is_same_v<T, float>)
            return CallbackFloat;
        else if constexpr (std::is_same_v<T, bool>)
            return CallbackBoolean;
        else if constexpr (std::is_same_v<T, Engine::Vec3>)
            return CallbackVector3;
        else
            return CallbackVector2;
    }
};

} // namespace Zalt::InGame
