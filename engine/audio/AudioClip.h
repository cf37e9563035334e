#pragma once
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory: mono float samples in -1..1 at sampleRate samples per second.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 44100; // = 44100 Hz

    float Duration() const { // seconds
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace Engine
