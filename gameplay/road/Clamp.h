#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
}

namespace Zalt::InGame {

// A clamp zone on the road: entering its trigger (tagged "ClampEnter") replaces the character's
// sideways limits, in the money phase and the weld states alike, until the next zone.
class Clamp : public Engine::Component {
public:
    float Max = 2.0f;                     // metres, world x
    float Min = -2.0f;                    // metres, world x
    Engine::Collider* Collider = nullptr; // the zone's trigger; the key in the clamp service
};

} // namespace Zalt::InGame
