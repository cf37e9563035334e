#pragma once
#include "engine/audio/AudioClip.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class AudioSystem;

// Builds clips from small JSON recipes, so the game's sounds ship as text. A recipe:
//   { "sampleRate": 44100, "volume": 1.0, "seed": 1,
//     "segments": [ { "wave": "square", "frequency": 440, "endFrequency": 880,
//                     "duration": 0.12, "start": 0.0, "volume": 0.5,
//                     "attack": 0.005, "release": 0.04 } ] }
// wave: sine, square, saw, triangle or noise (noise holds a random value for each period
// of the frequency, so the frequency colours it). The frequency sweeps linearly from
// "frequency" to "endFrequency" (= frequency) in Hz. Times are seconds: "start" (= the end of
// the previous segment, so segments follow each other unless told to overlap), "duration"
// (required, up to 10), "attack" and "release" (= 0.005 and 0.01: linear fades that keep the
// edges from clicking). Segment volumes add up; the sum is scaled by the recipe's "volume"
// (= 1) and clipped to -1..1. "seed" (= 1) fixes the noise, so a recipe always gives the same
// samples. Cost: one pass over the samples per segment, at start-up.
class AudioSynth {
public:
    // Fills out (named `name`) from a recipe. On bad data returns false with error naming the
    // field, for example "segments[1].wave: unknown waveform 'sqr' (sine, square, saw,
    // triangle, noise)"; out is then unspecified.
    static bool Build(const nlohmann::json& recipe, std::string_view name, AudioClip& out, std::string& error);

    // Builds every recipe of an object { "clipName": recipe, ... } and adds the clips to audio.
    // A bad recipe logs an error naming the source, the clip and the field, and is skipped.
    // Returns the number of clips added.
    static size_t AddAll(const nlohmann::json& recipes, std::string_view source, AudioSystem& audio);
    // The same from a JSON file; a file that cannot be read or parsed logs an error.
    static size_t AddFromFile(const std::filesystem::path& file, AudioSystem& audio);
};

} // namespace Engine
