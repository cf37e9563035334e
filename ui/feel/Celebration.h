#pragma once
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace Engine {
class GameObject;
}

namespace Zalt::Core {

class HapticManager;
class SoundManager;

// A short celebration on a title (the win panel's "LEVEL COMPLETE"): the title pops in, confetti
// bursts out of it and falls, a fanfare plays with a success pulse. The confetti is made once,
// when it wakes, under the title; playing again restarts it.
class Celebration : public Engine::Component {
public:
    static constexpr int cConfettiCount = 18;
    static constexpr float cTime = 1.1f; // seconds the confetti flies and falls

    void Play();
    int ConfettiShown() const; // pieces drawn now

    // Editor data.
    std::string _sound = "level-complete"; // clip of content/audio/sounds.json

protected:
    void Awake() override;

private:
    std::array<Engine::GameObject*, cConfettiCount> _confetti{};
    SoundManager* _soundManager = nullptr;
    HapticManager* _hapticManager = nullptr;
};

} // namespace Zalt::Core
