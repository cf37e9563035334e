#pragma once
#include "core/level/InGameService.h"
#include "core/level/Save.h"
#include "core/save/Data.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zalt::InGame {

// A key that is not indexed, a key held twice, or a text that does not read as keyed values.
class SaveBindingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The level's keyed values (its Save components) by key: read them, change them (which tells the
// holding component's callback), or take a whole set from a JSON text in the save store's layout.
// The level start-up does not index them: a user runs Index() (or the three steps in order)
// before the first SetData or GetData. Errors are thrown as SaveBindingError.
class InGameSaveSystemManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameSaveSystemManager)

    Engine::Routine Initialize() override; // waits for the end of the frame, nothing more

    void Index() {
        CreateSaveDictionary();
        Register();
        CreateInGameDataDictionary();
    }
    // Key → the Save holding it (booleans, floats, integers, texts, 3- and 2-vectors in turn).
    void CreateSaveDictionary();
    // Copies every used entry into _inGameData and tells each callback its value once.
    void Register();
    // Key → the copied entry, per type.
    void CreateInGameDataDictionary();
    // Replaces the copied entries from text, then hands each value to the Save holding its key.
    void Assign(const std::string& inGameSave);

    template <class T> void SetData(const std::string& key, T value) {
        Data<T>& entry = Find(Dictionary<T>(), key);
        entry.V = value;
        Holder(key).template SetData<T>(entry.V);
    }
    template <class T> T GetData(const std::string& key) { return Find(Dictionary<T>(), key).V; }

    std::vector<Save*> _saveList; // editor data

private:
    template <class T> using EntryMap = std::map<std::string, Data<T>*, std::less<>>;
    template <class T> EntryMap<T>& Dictionary() {
        if constexpr (std::is_same_v<T, std::string>)
            return _stringDictionary;
        else if constexpr (std::is_same_v<T, int>)
            return _intDictionary;
        else if constexpr (std::is_same_v<T, float>)
            return _floatDictionary;
        else if constexpr (std::is_same_v<T, bool>)
            return _boolDictionary;
        else if constexpr (std::is_same_v<T, Engine::Vec3>)
            return _vector3Dictionary;
        else
            return _vector2Dictionary;
    }
    template <class T> static Data<T>& Find(EntryMap<T>& map, const std::string& key) {
        const auto found = map.find(key);
        if (found == map.end()) throw SaveBindingError("no level value of this type under '" + key + "'");
        return *found->second;
    }
    Save& Holder(const std::string& key);
    template <class T> void IndexKey(Save& save);
    template <class T> void Copy(Save& save);
    template <class T> void IndexEntries();
    template <class T> void Hand(const std::vector<Data<T>>& entries);

    std::map<std::string, Save*, std::less<>> _saveDictionary;
    Data<> _inGameData;
    EntryMap<float> _floatDictionary;
    EntryMap<int> _intDictionary;
    EntryMap<bool> _boolDictionary;
    EntryMap<std::string> _stringDictionary;
    EntryMap<Engine::Vec3> _vector3Dictionary;
    EntryMap<Engine::Vec2> _vector2Dictionary;
};

} // namespace Zalt::InGame
