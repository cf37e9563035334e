#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Zalt::InGame {

// A trigger on the road that ends the tutorial step keyed `Key` when the character enters it
// (a contact whose object is the character or one of its parts). A later step, or a step already
// finished, is left alone. Needs a trigger collider on the same object.
class TutorialFinishZone : public Engine::Component {
public:
    // Finish(false, {Key}) on the level's tutorial service: the next step starts at once.
    void FinishStep();

    std::string Key; // editor data: the step this zone ends

protected:
    void OnTriggerEnter(Engine::Collider& other) override;
};

} // namespace Zalt::InGame
