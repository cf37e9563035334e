#pragma once
#include "engine/core/Math.h"
#include "engine/json/JsonRecord.h"

#include <string>
#include <vector>

// One entry of the save store: a key and a value of type T. `Data<>` (no argument) is the whole
// store: six typed lists, searched front to back by exact key.
template <class T = void> struct Data {
    std::string K;
    T V{};
};
ENGINE_JSON_RECORD(Data<std::string>, K, V)
ENGINE_JSON_RECORD(Data<float>, K, V)
ENGINE_JSON_RECORD(Data<int>, K, V)
ENGINE_JSON_RECORD(Data<bool>, K, V)
ENGINE_JSON_RECORD(Data<Engine::Vec3>, K, V)
ENGINE_JSON_RECORD(Data<Engine::Vec2>, K, V)

template <> struct Data<void> {
    std::vector<Data<std::string>> SD;
    std::vector<Data<float>> FD;
    std::vector<Data<int>> ID;
    std::vector<Data<bool>> BD;
    std::vector<Data<Engine::Vec3>> V3D;
    std::vector<Data<Engine::Vec2>> V2D;
};
ENGINE_JSON_RECORD(Data<void>, SD, FD, ID, BD, V3D, V2D)

// The typed list of the store that holds values of type T.
template <class T> std::vector<Data<T>>& ListFor(Data<>& store);
template <> inline std::vector<Data<std::string>>& ListFor<std::string>(Data<>& store) { return store.SD; }
template <> inline std::vector<Data<float>>& ListFor<float>(Data<>& store) { return store.FD; }
template <> inline std::vector<Data<int>>& ListFor<int>(Data<>& store) { return store.ID; }
template <> inline std::vector<Data<bool>>& ListFor<bool>(Data<>& store) { return store.BD; }
template <> inline std::vector<Data<Engine::Vec3>>& ListFor<Engine::Vec3>(Data<>& store) { return store.V3D; }
template <> inline std::vector<Data<Engine::Vec2>>& ListFor<Engine::Vec2>(Data<>& store) { return store.V2D; }
