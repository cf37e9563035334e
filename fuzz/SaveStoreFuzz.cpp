// The stored preferences file and the save store text inside it: whatever the bytes, reading
// never crashes, what is read stays in range, and writing it back reads back the same.
#include "core/save/SaveStoreText.h"
#include "core/save/SavedRanges.h"
#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "save store fuzz: %s\n", what);
    std::abort();
}

void CheckRanges(const ::Data<>& store) {
    for (const auto& entry : store.ID)
        if (entry.K == "Level" && (entry.V < 1 || entry.V > Zalt::Core::SavedRanges::cMaxLevel)) Broken("Level out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // The preferences file as the disk holds it.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("weldrun-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "preferences.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    { Engine::Preferences prefs(file); (void)prefs.GetString("Save"); }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) std::filesystem::remove(entry.path(), ignored);

    // The save store text itself.
    nlohmann::json json;
    std::string error;
    if (!Engine::ParseJson(text, json, error) || !json.is_object()) return 0;
    ::Data<> store;
    std::string problems;
    Zalt::Core::ReadSaveStore(json, store, problems);
    CheckRanges(store);

    const std::string written = Engine::ToJson(store);
    nlohmann::json again;
    if (!Engine::ParseJson(written, again, error)) Broken("written store is not JSON");
    ::Data<> reread;
    std::string reproblems;
    Zalt::Core::ReadSaveStore(again, reread, reproblems);
    if (!reproblems.empty()) Broken(("written store does not read whole: " + reproblems).c_str());
    if (Engine::ToJson(reread) != written) Broken("round trip changed the store");
    return 0;
}
