#pragma once
#include "core/debug/ProfilerRecorder.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
}

namespace Zalt::Core {

// An on-screen overlay of frame rate, frame time, memory and draw calls, from the profiler's
// counters. Enabling it starts the recorders and writes the list of available counters.
class ProfilerController : public Engine::Component {
public:
    static constexpr size_t cTextCapacity = 500;

    const std::string& StatsText() const { return statsText; }
    // Builds the five lines from the recorders as they stand.
    void BuildText();

    Engine::Text* _text = nullptr; // editor data: where the overlay shows; the first Text when not set

    ProfilerRecorder systemMemoryRecorder;
    ProfilerRecorder gcMemoryRecorder;
    ProfilerRecorder mainThreadTimeRecorder;
    ProfilerRecorder drawCallsRecorder;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string statsText;
    std::string _shown; // statsText with its tabs as spaces, for the label
};

} // namespace Zalt::Core
