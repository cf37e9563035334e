#pragma once
#include "core/save/Data.h"
#include "core/services/Service.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Zalt::Core {

class GameManager;
struct GeneralGameSettings;

// Reading a key of a non-text type that the save store does not hold.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The save store: every saved value of the game in one typed key-value store, kept in the
// stored preferences under "Save" as one JSON text and rewritten whole on every change.
class DataManager : public Service {
public:
    ZALT_CLASS_NAME(DataManager)

    static constexpr std::string_view SaveKey = "Save";
    static constexpr std::string_view LevelKey = "Level";
    static constexpr std::string_view LevelName = "LevelName";
    static constexpr std::string_view WholeGameCompleted = "WholeGameCompleted";
    static constexpr std::string_view HapticKey = "Haptic";
    static constexpr std::string_view SoundKey = "Sound";
    static constexpr std::string_view Money = "Money";

    Engine::Routine Initialize() override;

    // The value of key in the list of T's type. A missing text key reads as ""; any other
    // missing key throws InvalidCastError.
    template <class T> T GetValue(std::string_view key) const { return SourceForGetKey<T>(key); }
    // Changes the value of an existing key (a missing key is left missing) and writes the store.
    template <class T> void SetValue(std::string_view key, T value) {
        SourceForSetKey<T>(key, std::move(value));
        SetSave(ToJson());
    }

    // SetValue for a text, copied into the entry's own buffer (no new string once it has room).
    void SetText(std::string_view key, std::string_view value);

    int GetLevel() const { return GetValue<int>(LevelKey); }
    void SetLevel(int value) { SetValue<int>(LevelKey, value); }
    int GetLevelName() const { return GetValue<int>(LevelName); }
    void SetLevelName(int value) { SetValue<int>(LevelName, value); }
    bool GetWholeGameCompleted() const { return GetValue<bool>(WholeGameCompleted); }
    void SetWholeGameCompleted(bool value) { SetValue<bool>(WholeGameCompleted, value); }

    // Merges the defaults of the settings asset, then the built-in keys, into the store.
    void ArrangementsForData();

    bool IsLoaded() const { return _loaded; }
    const Data<>& Store() const { return _data; }
    // The saved progress could not be read whole at start-up (a copy was kept): the player is told.
    bool SaveWasDamaged() const { return _saveWasDamaged; }

protected:
    void Awake() override;

private:
    void InitSaveSystem();
    template <class T> void ArrangeList(const std::vector<Data<T>>& defaults, std::vector<Data<T>>& stored);
    template <class T> void AddData(std::string_view key, T value);
    template <class T> T SourceForGetKey(std::string_view key) const;
    template <class T> void SourceForSetKey(std::string_view key, T value);
    // The store's JSON text, built into a reused buffer (valid until the next call).
    const std::string& ToJson();
    void FromJsonOverwrite(const std::string& text);
    void KeepDamagedCopy(const std::string& text, const std::string& problem);
    std::string GetSave() const;
    void SetSave(const std::string& text);

    Data<> _data;
    std::string _saveText;
    GameManager* _gameManager = nullptr;
    const GeneralGameSettings* _generalGameSettings = nullptr;
    bool _loaded = false;
    bool _saveWasDamaged = false;
};

} // namespace Zalt::Core
