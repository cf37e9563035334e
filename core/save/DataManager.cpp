/*
 * Loads the whole store from one preferences text at start-up, fills in the keys it lacks, then
 * answers reads from memory. Setters change an entry in _data, turn the full store into text and
 * hand that to the preferences. They never add a key, so ArrangementsForData has to run before the
 * first write of a new key can take effect. Defaults added at start-up stay in memory until some
 * setter writes the store.
 */
#include "core/save/DataManager.h"

#include "core/level/GameManager.h"
#include "core/save/FileManager.h"
#include "core/save/GeneralGameSettings.h"
#include "core/save/SaveStoreText.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonRecordWriter.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Zalt::Core {
namespace {

// Used only in the missing-key error. Text needs no entry because SourceForGetKey drops that
// branch for std::string at compile time.
template <class T> const char* TypeName();
template <> const char* TypeName<float>() { return "float"; }
template <> const char* TypeName<int>() { return "int"; }
template <> const char* TypeName<bool>() { return "bool"; }
template <> const char* TypeName<Engine::Vec3>() { return "Vector3"; }
template <> const char* TypeName<Engine::Vec2>() { return "Vector2"; }

// The first match wins if a key occurs twice. The pointer goes into the vector, so adding to that
// list can invalidate it.
template <class T> const Data<T>* FindEntry(const std::vector<Data<T>>& list, std::string_view key) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Data<T>& entry) { return entry.K == key; });
    return found == list.end() ? nullptr : &*found;
}

nlohmann::json StoreAsJson(const Data<>& store) {
    nlohmann::json json = nlohmann::json::object();
    auto add = [&](const char* name, const auto& list) {
        nlohmann::json& section = json[name] = nlohmann::json::object();
        // A repeated key shows its last value here, whereas lookups return the first.
        for (const auto& entry : list) section[entry.K] = nlohmann::json::parse(Engine::ToJson(entry.V));
    };
    add("text", store.SD);
    add("float", store.FD);
    add("int", store.ID);
    add("bool", store.BD);
    add("vector3", store.V3D);
    add("vector2", store.V2D);
    return json;
}

} // namespace

void DataManager::Awake() {
    Service::Awake();
    // The section is registered before loading has run, so a dump taken early shows null instead
    // of an empty store.
    GetWorld().Dump().AddSection("save", [this] { return _loaded ? StoreAsJson(_data) : nlohmann::json(); });
}

Engine::Routine DataManager::Initialize() {
    co_await _waitForEndOfFrame;
    _gameManager = &Services(*this).Game;
    // Must be set before ArrangementsForData, which dereferences it.
    _generalGameSettings = &_gameManager->GetSettings();
    _data = Data<>{};
    const std::string text = GetSave();
    if (!text.empty())
        FromJsonOverwrite(text);
    else
        InitSaveSystem();
    // Runs for loaded saves as well as fresh ones, so a save that lacks a key still gets its
    // default.
    ArrangementsForData();
    _loaded = true;
}

void DataManager::InitSaveSystem() { _data = Data<>{}; }

void DataManager::FromJsonOverwrite(const std::string& text) {
    nlohmann::json json;
    std::string error;
    if (!Engine::ParseJson(text, json, error) || !json.is_object()) {
        // Text such as "[1]" parses without an error but is no object, hence the substitute
        // message.
        KeepDamagedCopy(text, error.empty() ? "not a JSON object" : error);
        InitSaveSystem();
        return;
    }
    // Keep whatever can be read; a copy of the original is kept whenever anything could not.
    std::string problems;
    Data<> read;
    ReadSaveStore(json, read, problems);
    _data = std::move(read);
    if (!problems.empty()) KeepDamagedCopy(text, problems);
}

// Has to happen before the next setter call, which replaces the stored text with what could be
// read. A failed copy is only logged, and start-up goes on.
void DataManager::KeepDamagedCopy(const std::string& text, const std::string& problem) {
    _saveWasDamaged = true;
    std::string failure;
    const std::filesystem::path kept = Engine::PrivateFile::KeepDamagedCopy(FileManager::Folder(), "Save", ".json", text, failure);
    Engine::Log::Error("the saved progress under \"{}\" could not be read whole ({}); {}", SaveKey, problem,
                       kept.empty() ? "the original could not be kept: " + failure
                                    : fmt::format("the original was kept in '{}'", kept.string()));
}

// Stored values always win, and a key repeated in the defaults is added once with its first value.
// With Money 50 stored and defaults Money 0, A 3, A 4, only A 3 is appended.
template <class T> void DataManager::ArrangeList(const std::vector<Data<T>>& defaults, std::vector<Data<T>>& stored) {
    std::vector<Data<T>> missing;
    for (const Data<T>& entry : defaults)
        if (!FindEntry(stored, entry.K) && !FindEntry(missing, entry.K)) missing.push_back(entry);
    stored.insert(stored.end(), missing.begin(), missing.end());
}

void DataManager::ArrangementsForData() {
    const GeneralGameSettings& settings = *_generalGameSettings;
    ArrangeList(settings.StringData, _data.SD);
    ArrangeList(settings.IntegerData, _data.ID);
    ArrangeList(settings.FloatData, _data.FD);
    ArrangeList(settings.BooleanData, _data.BD);
    ArrangeList(settings.Vector3Data, _data.V3D);
    ArrangeList(settings.Vector2Data, _data.V2D);
    // These come after the settings' lists, so a Level of 5 given there stays 5 and the 1 here is
    // ignored.
    AddData<int>(LevelKey, 1);
    AddData<int>(LevelName, 1);
    AddData<bool>(WholeGameCompleted, false);
    AddData<int>(Money, 0);
    AddData<bool>(HapticKey, true);
    AddData<bool>(SoundKey, true);
    // Saved texts (the skin records) are rewritten in place; room to grow keeps that off the heap.
    constexpr size_t cTextRoom = 1024; // bytes; a skin record is a few hundred
    // A text of 300 bytes gets room for 1024, one of 700 bytes gets 1400.
    for (Data<std::string>& entry : _data.SD) entry.V.reserve(std::max(2 * entry.V.size(), cTextRoom));
}

template <class T> void DataManager::AddData(std::string_view key, T value) {
    std::vector<Data<T>>& list = ListFor<T>(_data);
    if (!FindEntry(list, key)) list.push_back({std::string(key), std::move(value)});
}

template <class T> T DataManager::SourceForGetKey(std::string_view key) const {
    // The cast is needed only because ListFor takes a mutable store; the list is just read.
    const Data<T>* entry = FindEntry(ListFor<T>(const_cast<Data<>&>(_data)), key);
    if (entry) return entry->V;
    if constexpr (std::is_same_v<T, std::string>) {
        return {};
    } else {
        throw InvalidCastError(fmt::format("the save store has no {} value under '{}'", TypeName<T>(), key));
    }
}

// A missing key is skipped silently, yet SetValue still writes the unchanged store afterwards.
template <class T> void DataManager::SourceForSetKey(std::string_view key, T value) {
    std::vector<Data<T>>& list = ListFor<T>(_data);
    const auto found = std::find_if(list.begin(), list.end(), [&](const Data<T>& entry) { return entry.K == key; });
    if (found != list.end()) found->V = std::move(value);
}

const std::string& DataManager::ToJson() {
    _saveText.clear();
    Engine::AppendJson(_saveText, _data);
    return _saveText;
}

void DataManager::SetText(std::string_view key, std::string_view value) {
    std::vector<Data<std::string>>& list = _data.SD;
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.K == key; });
    if (found != list.end()) found->V.assign(value);
    SetSave(ToJson());
}

std::string DataManager::GetSave() const { return GetWorld().Prefs().GetString(SaveKey); }

void DataManager::SetSave(const std::string& text) { GetWorld().Prefs().SetString(SaveKey, text); }

// The header's GetValue and SetValue call templates whose bodies exist only here, so each
// supported type must be instantiated below. A further type also needs its own list, a ListFor
// specialisation and a TypeName.
#define ZALT_SAVE_TYPE(T)                                                              \
    template T DataManager::SourceForGetKey<T>(std::string_view) const;                \
    template void DataManager::SourceForSetKey<T>(std::string_view, T);
ZALT_SAVE_TYPE(std::string)
ZALT_SAVE_TYPE(float)
ZALT_SAVE_TYPE(int)
ZALT_SAVE_TYPE(bool)
ZALT_SAVE_TYPE(Engine::Vec3)
ZALT_SAVE_TYPE(Engine::Vec2)
#undef ZALT_SAVE_TYPE

} // namespace Zalt::Core
