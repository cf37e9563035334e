#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>

namespace Engine {
class GameObject;
class Image;
} // namespace Engine

namespace Zalt::Core {

class SoundManager;

// Coins that burst out of a point and fly into a money counter when money comes in (a claim, a
// chest, an offer). Sits on a canvas of its own above the panels; its coins are made once, when
// it wakes, and reused: a new burst takes over the coins of one still flying.
class CoinBurst : public Engine::Component {
public:
    static constexpr int cCoinCount = 10;
    static constexpr float cSpreadTime = 0.22f;  // seconds: out of the origin
    static constexpr float cFlyTime = 0.42f;     // seconds: into the counter
    static constexpr float cStagger = 0.035f;    // seconds between two coins setting off
    static constexpr float cCoinSize = 72.0f;    // canvas units
    // Seconds from Play to the first coin reaching the counter.
    static constexpr float ArrivalTime() { return cSpreadTime + cFlyTime; }

    // From and to are canvas points (units from the bottom-left).
    void Play(Engine::Vec2 from, Engine::Vec2 to);
    // Takes every coin off the screen at once (the counter they fly to went out of view).
    void Stop();
    int CoinsInFlight() const; // coins drawn now
    const std::array<Engine::GameObject*, cCoinCount>& Coins() const { return _coins; }

    // Editor data.
    std::string _sound = "coins-in"; // clip of content/audio/sounds.json, as the coins set off

protected:
    void Awake() override;

private:
    std::array<Engine::GameObject*, cCoinCount> _coins{};
    SoundManager* _soundManager = nullptr;
};

} // namespace Zalt::Core
