/*
 * Turns JSON recipes into clips by reading each segment and mixing it straight into one growing
 * sample buffer. Build takes the segments in order and carries two things between them: the end of
 * the previous segment, which is the next one's default start, and the noise state. Recipe volume
 * and clamping come last, so overlapping segments may pass 1 while they are being summed.
 * AddFromFile parses the text and hands it to AddAll, which calls Build per clip and logs the
 * error text it returns.
 */
#include "engine/audio/AudioSynth.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <vector>

namespace Engine {
namespace {

using Json = nlohmann::json;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// The volume, attack and release values double as the recipe defaults, because Number leaves its
// target untouched when a key is absent.
struct Segment {
    Wave wave = Wave::Sine;
    double frequency = 440.0;
    double endFrequency = 440.0;
    double start = 0.0;
    double duration = 0.0;
    double volume = 1.0;
    double attack = 0.005;
    double release = 0.01;
};

constexpr double cMaxDuration = 10.0;     // seconds, per segment
constexpr double cMaxFrequency = 20000.0; // Hz

// The constant false lets a caller set the error and leave in a single return statement.
bool Fail(std::string& error, const std::string& field, std::string_view message) {
    error = fmt::format("{}: {}", field, message);
    return false;
}

// An optional number within [low, high]; absent keeps out.
bool Number(const Json& parent, const char* key, const std::string& field, double low, double high, double& out,
            std::string& error) {
    const auto it = parent.find(key);
    if (it == parent.end()) return true;
    // Field "segments[1]" with key "volume" is reported as "segments[1].volume"; recipe-level keys
    // pass an empty field and stand alone.
    const std::string name = field.empty() ? key : field + "." + key;
    if (!it->is_number()) return Fail(error, name, "must be a number");
    const double value = it->get<double>();
    // Negating the whole range test also refuses a NaN, for which both comparisons are false.
    if (!(value >= low && value <= high)) return Fail(error, name, fmt::format("must be within {}..{}", low, high));
    out = value;
    return true;
}

bool ReadSegment(const Json& json, const std::string& field, double followStart, Segment& out, std::string& error) {
    if (!json.is_object()) return Fail(error, field, "must be an object");
    const auto wave = json.find("wave");
    if (wave == json.end() || !wave->is_string()) return Fail(error, field + ".wave", "missing (sine, square, saw, triangle, noise)");
    static constexpr std::pair<std::string_view, Wave> cWaves[] = {
        {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
    const auto& waveName = wave->get_ref<const std::string&>();
    const auto* const known =
        std::find_if(std::begin(cWaves), std::end(cWaves), [&](const auto& w) { return w.first == waveName; });
    if (known == std::end(cWaves))
        return Fail(error, field + ".wave", fmt::format("unknown waveform '{}' (sine, square, saw, triangle, noise)", waveName));
    out.wave = known->second;

    // Number accepts an absent key, so the required ones are tested for presence first.
    if (!json.contains("frequency")) return Fail(error, field + ".frequency", "missing (Hz)");
    if (!Number(json, "frequency", field, 1.0, cMaxFrequency, out.frequency, error)) return false;
    // Set before the optional read, so a recipe without endFrequency holds a constant pitch.
    out.endFrequency = out.frequency;
    if (!Number(json, "endFrequency", field, 1.0, cMaxFrequency, out.endFrequency, error)) return false;
    if (!json.contains("duration")) return Fail(error, field + ".duration", "missing (seconds)");
    if (!Number(json, "duration", field, 0.0, cMaxDuration, out.duration, error)) return false;
    // The range above includes 0, which would render no samples, so it is refused separately.
    if (out.duration <= 0.0) return Fail(error, field + ".duration", "must be > 0");
    out.start = followStart;
    if (!Number(json, "start", field, 0.0, cMaxDuration * 10.0, out.start, error)) return false;
    if (!Number(json, "volume", field, 0.0, 4.0, out.volume, error)) return false;
    if (!Number(json, "attack", field, 0.0, cMaxDuration, out.attack, error)) return false;
    if (!Number(json, "release", field, 0.0, cMaxDuration, out.release, error)) return false;
    return true;
}

// xorshift32: a fixed, fast sequence so a recipe always sounds the same.
float NextNoise(uint32_t& state) {
    // These steps turn a state of 0 into 0 forever, so the state must start nonzero; Build's
    // minimum seed of 1 ensures that.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the 32-bit state onto -1..1: a state of 2147483648 gives 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Adds one segment on top of what the buffer already holds, growing it with silence when needed,
// so segments may overlap or leave gaps. At 44100 Hz, a start of 0.5 s and a duration of 0.12 s
// cover samples 22050 to 27341.
void Render(const Segment& segment, int sampleRate, uint32_t& noiseState, std::vector<float>& samples) {
    const size_t first = static_cast<size_t>(std::llround(segment.start * sampleRate));
    const size_t count = static_cast<size_t>(std::llround(segment.duration * sampleRate));
    if (samples.size() < first + count) samples.resize(first + count, 0.0f);
    // Accumulated sample by sample, not computed as frequency × t, so a sweep bends the pitch
    // without breaks in the wave.
    double phase = 0.0; // cycles
    // Drawn for every waveform, so inserting even a sine segment changes the noise of the segments
    // after it.
    float held = NextNoise(noiseState);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Dividing by count - 1 puts the last sample exactly on endFrequency; a single sample
        // stays at the start frequency and avoids a division by 0.
        const double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
        const double frequency = segment.frequency + (segment.endFrequency - segment.frequency) * u;
        const double cycle = phase - std::floor(phase);
        double value = 0.0;
        switch (segment.wave) {
        case Wave::Sine: value = std::sin(2.0 * std::numbers::pi * cycle); break;
        case Wave::Square: value = cycle < 0.5 ? 1.0 : -1.0; break;
        case Wave::Saw: value = 2.0 * cycle - 1.0; break;
        // Peaks at 1 in mid-cycle and falls to -1 at both ends; cycle 0.25 gives 1 - 4 × 0.25 = 0.
        case Wave::Triangle: value = 1.0 - 4.0 * std::abs(cycle - 0.5); break;
        case Wave::Noise: value = held; break;
        }
        // The lower of the two ramps wins, so a segment shorter than attack plus release never
        // reaches full volume. With the default fades, a duration of 0.01 s peaks at about 0.67,
        // near t = 0.0033.
        double envelope = 1.0;
        if (segment.attack > 0.0) envelope = std::min(envelope, t / segment.attack);
        if (segment.release > 0.0) envelope = std::min(envelope, (segment.duration - t) / segment.release);
        samples[first + i] += static_cast<float>(value * std::max(0.0, envelope) * segment.volume);
        const double next = phase + frequency / sampleRate;
        // A new value is drawn when the phase enters another cycle, about every 100 samples for
        // 441 Hz at a rate of 44100, and at most once per sample.
        if (segment.wave == Wave::Noise && std::floor(next) != std::floor(phase)) held = NextNoise(noiseState);
        phase = next;
    }
}

} // namespace

bool AudioSynth::Build(const Json& recipe, std::string_view name, AudioClip& out, std::string& error) {
    if (!recipe.is_object()) return Fail(error, "(recipe)", "must be an object");
    double sampleRate = 44100.0;
    double volume = 1.0;
    double seed = 1.0;
    if (!Number(recipe, "sampleRate", "", 8000.0, 96000.0, sampleRate, error)) return false;
    if (std::floor(sampleRate) != sampleRate) return Fail(error, "sampleRate", "must be a whole number of Hz");
    if (!Number(recipe, "volume", "", 0.0, 4.0, volume, error)) return false;
    if (!Number(recipe, "seed", "", 1.0, 4294967295.0, seed, error)) return false;

    const auto segments = recipe.find("segments");
    if (segments == recipe.end() || !segments->is_array() || segments->empty())
        return Fail(error, "segments", "must be a non-empty array");

    // Emptied first because Render adds to any samples already there.
    out = AudioClip{};
    out.name = std::string(name);
    out.sampleRate = static_cast<int>(sampleRate);
    // The cast drops a fraction, so 1.9 acts as 1; the range check keeps the result nonzero and
    // within 32 bits.
    uint32_t noiseState = static_cast<uint32_t>(seed);
    double follow = 0.0;
    for (size_t i = 0; i < segments->size(); ++i) {
        Segment segment;
        if (!ReadSegment((*segments)[i], fmt::format("segments[{}]", i), follow, segment, error)) return false;
        Render(segment, out.sampleRate, noiseState, out.samples);
        // Taken from the segment just read, not from the latest end so far: after one at 0..1 s, a
        // segment at 0.2 s lasting 0.1 s makes the next default start 0.3 s.
        follow = segment.start + segment.duration;
    }
    for (float& sample : out.samples) sample = std::clamp(static_cast<float>(sample * volume), -1.0f, 1.0f);
    return true;
}

size_t AudioSynth::AddAll(const Json& recipes, std::string_view source, AudioSystem& audio) {
    if (!recipes.is_object()) {
        Log::Error("{}: must be an object of clip name to recipe", source);
        return 0;
    }
    size_t added = 0;
    for (const auto& [name, recipe] : recipes.items()) {
        AudioClip clip;
        std::string error;
        // A failure in a later segment leaves a partly rendered clip, which is local to this pass
        // and dropped.
        if (!Build(recipe, name, clip, error)) {
            Log::Error("{}: {}: {}", source, name, error);
            continue;
        }
        audio.AddClip(std::move(clip));
        ++added;
    }
    return added;
}

size_t AudioSynth::AddFromFile(const std::filesystem::path& file, AudioSystem& audio) {
    std::ifstream stream(file);
    if (!stream) {
        Log::Error("{}: cannot open the sound recipes", file.string());
        return 0;
    }
    // The false argument turns parse exceptions off; a syntax error comes back as a discarded
    // value instead.
    const Json recipes = Json::parse(stream, nullptr, false);
    if (recipes.is_discarded()) {
        Log::Error("{}: not valid JSON", file.string());
        return 0;
    }
    return AddAll(recipes, file.string(), audio);
}

} // namespace Engine
