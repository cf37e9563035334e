/*
 * Keeps a bit mask per layer of the layers it pairs with, and fills the masks from a JSON file.
 * Load maps the names under "layers" to numbers, then clears one pair through SetPairs for each
 * "noPairs" entry. It works on a local table and assigns it last, so a failed load leaves the
 * caller's table unchanged.
 */
#include "engine/physics/LayerTable.h"

#include "engine/json/JsonParse.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>

namespace Engine {

// Both masks change together to keep the relation symmetric: for indices 1 and 3, mask 1 changes
// bit 3 and mask 3 changes bit 1.
void LayerTable::SetPairs(int layerA, int layerB, bool pairs) {
    const uint32_t bitA = 1u << Index(layerA), bitB = 1u << Index(layerB);
    if (pairs) {
        mPairs[Index(layerA)] |= bitB;
        mPairs[Index(layerB)] |= bitA;
    } else {
        mPairs[Index(layerA)] &= ~bitB;
        mPairs[Index(layerB)] &= ~bitA;
    }
}

bool LayerTable::Load(const std::filesystem::path& file, LayerTable& table, std::string& error) {
    nlohmann::json json;
    if (!ReadJsonFile(file, json, error)) return false;
    const std::string where = file.string() + ": ";
    if (!json.is_object() || !json.contains("layers") || !json["layers"].is_object())
        return error = where + "layers: expected an object of layer name to number", false;
    std::map<std::string, int, std::less<>> layers;
    for (const auto& [name, number] : json["layers"].items()) {
        // Tested as int64_t before narrowing to int, so 4294967296 is rejected instead of wrapping
        // to 0.
        if (!number.is_number_integer() || number.get<int64_t>() < 0 || number.get<int64_t>() > 31)
            return error = fmt::format("{}layers.{}: expected a layer number from 0 to 31", where, name), false;
        layers.emplace(name, number.get<int>());
    }
    LayerTable loaded;
    const nlohmann::json& noPairs = json.contains("noPairs") ? json["noPairs"] : nlohmann::json::array();
    if (!noPairs.is_array()) return error = where + "noPairs: expected a list of layer-name pairs", false;
    for (size_t i = 0; i < noPairs.size(); ++i) {
        const nlohmann::json& pair = noPairs[i];
        const std::string field = where + "noPairs[" + std::to_string(i) + "]: ";
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            return error = field + "expected two layer names", false;
        const auto a = layers.find(pair[0].get<std::string>());
        const auto b = layers.find(pair[1].get<std::string>());
        if (a == layers.end() || b == layers.end())
            return error = field + "'" + (a == layers.end() ? pair[0] : pair[1]).get<std::string>() +
                           "' is not one of the layers", false;
        // Listing a name twice clears that layer's pairing with itself; names sharing a number
        // share the result.
        loaded.SetPairs(a->second, b->second, false);
    }
    table = loaded;
    return true;
}

} // namespace Engine
