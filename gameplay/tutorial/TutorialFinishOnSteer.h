#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Zalt::InGame {

// Ends the tutorial step keyed `Key` once the player has steered: when the character's steering
// values, summed while the run is under way and the step is showing, reach `Distance` reference
// pixels of finger movement. A lesson that teaches steering so stays until the player has done it,
// however far the character runs.
class TutorialFinishOnSteer : public Engine::Component {
public:
    std::string Key;        // editor data: the step this ends
    float Distance = 60.0f; // editor data: reference pixels of drag, summed over frames (at least 1)

protected:
    void Update() override;

private:
    float _steered = 0.0f;
    bool _done = false;
};

} // namespace Zalt::InGame
