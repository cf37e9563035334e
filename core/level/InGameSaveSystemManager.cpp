/*
 * Keeps two indexes over the level's keyed values: key to the Save component holding it, and, per
 * type, key to a copied entry in _inGameData. Values flow from the components into the copies in
 * Register, and from a JSON text through the copies back to the components in Assign. The per-type
 * maps hold raw pointers into the copied lists, so they must be rebuilt whenever those lists
 * change.
 */
#include "core/level/InGameSaveSystemManager.h"

#include "engine/json/JsonRecord.h"

namespace Zalt::InGame {

Engine::Routine InGameSaveSystemManager::Initialize() { co_await _waitForEndFrame; }

// Keys are unique across all types and components, since one map serves them all: an int and a
// float both keyed "speed" throw here, even on the same Save. Empty keys mark unused entries and
// are skipped.
template <class T> void InGameSaveSystemManager::IndexKey(Save& save) {
    const std::string& key = save.Entry<T>().K;
    if (key.empty()) return;
    if (!_saveDictionary.emplace(key, &save).second)
        throw SaveBindingError("the level value key '" + key + "' is held twice");
}

void InGameSaveSystemManager::CreateSaveDictionary() {
    _saveDictionary.clear();
    for (Save* save : _saveList) {
        if (!save) continue;
        IndexKey<bool>(*save);
        IndexKey<float>(*save);
        IndexKey<int>(*save);
        IndexKey<std::string>(*save);
        IndexKey<Engine::Vec3>(*save);
        IndexKey<Engine::Vec2>(*save);
    }
}

// Setting the component's own value back to itself changes nothing stored; it is done to fire the
// callback with the starting value.
template <class T> void InGameSaveSystemManager::Copy(Save& save) {
    const Data<T>& entry = save.Entry<T>();
    if (entry.K.empty()) return;
    ListFor<T>(_inGameData).push_back(entry);
    save.SetData<T>(entry.V);
}

// Starts from empty lists, so running it again does not double the entries. The per-type maps are
// stale afterwards until CreateInGameDataDictionary runs.
void InGameSaveSystemManager::Register() {
    _inGameData = Data<>{};
    for (Save* save : _saveList) {
        if (!save) continue;
        Copy<int>(*save);
        Copy<float>(*save);
        Copy<std::string>(*save);
        Copy<bool>(*save);
        Copy<Engine::Vec3>(*save);
        Copy<Engine::Vec2>(*save);
    }
}

// Takes entry addresses, so it may run only after the lists are fully filled: a later push_back
// could move the entries and leave the pointers dangling.
template <class T> void InGameSaveSystemManager::IndexEntries() {
    EntryMap<T>& map = Dictionary<T>();
    map.clear();
    for (Data<T>& entry : ListFor<T>(_inGameData))
        if (!map.emplace(entry.K, &entry).second)
            throw SaveBindingError("the level value key '" + entry.K + "' is held twice");
}

void InGameSaveSystemManager::CreateInGameDataDictionary() {
    IndexEntries<float>();
    IndexEntries<int>();
    IndexEntries<bool>();
    IndexEntries<std::string>();
    IndexEntries<Engine::Vec3>();
    IndexEntries<Engine::Vec2>();
}

Save& InGameSaveSystemManager::Holder(const std::string& key) {
    const auto found = _saveDictionary.find(key);
    if (found == _saveDictionary.end()) throw SaveBindingError("no level value under '" + key + "'");
    return *found->second;
}

template <class T> void InGameSaveSystemManager::Hand(const std::vector<Data<T>>& entries) {
    for (const Data<T>& entry : entries)
        Holder(entry.K).template SetData<T>(entry.V);
}

// Needs CreateSaveDictionary to have run, as Holder finds the components through it. The text is
// parsed into a local first, so a text that fails to parse leaves the current values untouched. A
// key without a holder throws later, while values are being handed out, when the copies are
// already replaced.
void InGameSaveSystemManager::Assign(const std::string& inGameSave) {
    Data<> read;
    std::string error;
    if (!Engine::FromJson(inGameSave, read, error)) throw SaveBindingError("level values: " + error);
    _inGameData = std::move(read);
    // The per-type maps point into the lists just replaced.
    CreateInGameDataDictionary();
    Hand(_inGameData.BD);
    Hand(_inGameData.ID);
    Hand(_inGameData.FD);
    Hand(_inGameData.SD);
    Hand(_inGameData.V3D);
    Hand(_inGameData.V2D);
}

} // namespace Zalt::InGame
