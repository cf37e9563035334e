// Remote configuration: a JSON object of key to value, each value read as its record (every
// record of the defaults at once), the level-order lists and the level asset of any level number.
#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "liveops/remote/LevelOrderLists.h"
#include "liveops/remote/RemoteRecords.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);

    Zalt::Core::RemoteDefaults records;
    std::string error;
    (void)Engine::FromJson(text, records, error);
    (void)Engine::ToJson(records);

    nlohmann::json json;
    if (!Engine::ParseJson(text, json, error) || !json.is_object()) return 0;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) continue;
        // Every remote text value, as each record a key could hold.
        Zalt::Core::LevelOrder2 order2;
        (void)Engine::FromJson(value.get<std::string>(), order2, error);
        Zalt::Core::OfferOptions offers;
        (void)Engine::FromJson(value.get<std::string>(), offers, error);
        std::vector<int> main, after;
        if (!Zalt::Core::ParseNumberList(value.get<std::string>(), main)) continue;
        after = main;
        std::rotate(after.begin(), after.begin() + static_cast<long>(after.size() / 2), after.end());
        int probe = 0;
        std::memcpy(&probe, data, std::min(size, sizeof probe));
        for (int level : {INT_MIN, -1, 0, 1, 2, static_cast<int>(main.size()), static_cast<int>(main.size()) + 1,
                          INT_MAX - 1, INT_MAX, probe}) {
            (void)Zalt::Core::LevelAssetFor(level, main, after);
            (void)Zalt::Core::LevelAssetFor(level, {}, after);
            (void)Zalt::Core::LevelAssetFor(level, main, {});
        }
    }
    return 0;
}
