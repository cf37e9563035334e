#pragma once
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Zalt::InGame {

class InGameTutorialManager;

// A trigger on the road that ends the tutorial step keyed `Key` when the character enters it
// (a contact whose object is the character or one of its parts). A later step, or a step already
// finished, is left alone. When the character passed the zone before its step showed (an earlier
// step waited for the player), the step ends cLateSeconds after it shows, so the lessons catch up
// with the road. Needs a trigger collider on the same object.
class TutorialFinishZone : public Engine::Component {
public:
    static constexpr float cLateSeconds = 3.0f;

    // Finish(false, {Key}) on the level's tutorial service: the next step starts at once.
    void FinishStep();

    std::string Key; // editor data: the step this zone ends

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    InGameTutorialManager* Tutorials() const;

    // {Key}, made as the level is built, so the finish in play allocates nothing.
    std::vector<std::string> _keys;
    bool _passed = false;
    float _lateFor = 0.0f; // seconds the step has shown since the character passed
};

} // namespace Zalt::InGame
