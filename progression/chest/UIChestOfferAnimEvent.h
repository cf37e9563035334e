#pragma once
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
struct AnimatorEvent;
}

namespace Zalt::Core {

class ChestManager;

// Passes a small chest's "ChestOpened" animation event (the end of its opening) to the chest
// service. Sits on the small chest's object, beside its animator.
class UIChestOfferAnimEvent : public Engine::Component {
public:
    static constexpr const char* cChestOpenedEvent = "ChestOpened";

    void ChestOpened();

    int index = 0; // editor data: 1 to 3

protected:
    void Awake() override;

private:
    void OnAnimatorEvent(const Engine::AnimatorEvent& event);

    ChestManager* _chestManager = nullptr;
};

} // namespace Zalt::Core
