#pragma once
#include "core/save/Data.h"
#include "ui/settings/UISettings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Zalt::Core {

// The game's settings asset (content/settings/GeneralGameSettings.json): frame rate, content
// version, display settings and the default entries of the save store. Read-only at run time.
struct GeneralGameSettings {
    int FrameRate = 60;
    std::string Version = "1.8";
    // The largest stored preferences file or remote configuration the game reads, in bytes; a
    // larger one is refused with an error naming it and kept aside. Brought into cMinFileBytes to
    // cMaxFileBytes.
    int64_t MaxFileBytes = int64_t{1} << 20;
    static constexpr int64_t cMinFileBytes = int64_t{64} << 10;
    static constexpr int64_t cMaxFileBytes = int64_t{256} << 20;
    ::Zalt::Core::UISettings UISettings; // display settings of the panels
    std::vector<Data<std::string>> StringData;
    std::vector<Data<int>> IntegerData;
    std::vector<Data<float>> FloatData;
    std::vector<Data<bool>> BooleanData;
    std::vector<Data<Engine::Vec3>> Vector3Data;
    std::vector<Data<Engine::Vec2>> Vector2Data;

    // The names of the game's own folders and files, which the game gives the engine at start-up.
    // Fixed in the build rather than read from the asset: the data folder and the log are opened,
    // and the content folder is looked for, before any asset is read.
    static constexpr const char* DataFolderName = "weldrun";   // in $XDG_DATA_HOME or ~/.local/share
    static constexpr const char* LogFileName = "weldrun.log";  // in the data folder; the run before: + ".1"
    static constexpr const char* ContentVariable = "WELDRUN_CONTENT_DIR"; // names the content folder
    static constexpr const char* InstalledContentFolder = "../share/weldrun"; // beside an installed executable
    static constexpr const char* File = "settings/GeneralGameSettings.json";   // in the content folder

    // Reads the asset. On a bad file or field it logs an error naming both and keeps what it
    // could read (initial values for the rest); returns false then: the game cannot start
    // without its save store's defaults.
    [[nodiscard]] static bool Load(const std::filesystem::path& file, GeneralGameSettings& settings);
};
ENGINE_JSON_RECORD(GeneralGameSettings, FrameRate, Version, MaxFileBytes, UISettings, StringData, IntegerData, FloatData,
                   BooleanData, Vector3Data, Vector2Data)

} // namespace Zalt::Core
