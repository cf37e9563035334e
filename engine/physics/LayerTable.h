#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Which object layers may pair in the physics world: a pair of colliders on layers that do not
// pair is never tested (no trigger event, no cost). Every pair is allowed until a table says
// otherwise. Rays ignore the table (they have their own layer mask).
//
// The content file names the layers and lists the pairs that never meet:
//   { "layers": { "Default": 0, "Money": 8, "WeldSurface": 6 },
//     "noPairs": [ ["Money", "Money"], ["Money", "WeldSurface"] ] }
class LayerTable {
public:
    LayerTable() { mPairs.fill(0xFFFFFFFFu); }

    void SetPairs(int layerA, int layerB, bool pairs); // both orders; layers 0..31
    bool Pairs(int layerA, int layerB) const { return (mPairs[Index(layerA)] >> Index(layerB)) & 1u; }
    const std::array<uint32_t, 32>& Masks() const { return mPairs; }

    // Reads a table file. Returns false with an error naming the file and the field, leaving
    // table untouched.
    [[nodiscard]] static bool Load(const std::filesystem::path& file, LayerTable& table, std::string& error);

private:
    static size_t Index(int layer) { return static_cast<size_t>(layer & 31); }
    std::array<uint32_t, 32> mPairs;
};

} // namespace Engine
