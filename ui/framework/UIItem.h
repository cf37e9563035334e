#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class FadeGroup;
}

namespace Zalt::Core {

// Whether a fade group shows what is below it (alpha above 0).
bool IsFadeGroupShown(const Engine::FadeGroup* group);

// Base of every widget with behaviour of its own. Shown and hidden through its fade group;
// items never change whether they block taps.
class UIItem : public Engine::Component {
public:
    virtual void InitializeUIItems() {}
    void OpenItem();
    void CloseItem();
    bool IsItemOpen() const;

    Engine::FadeGroup* _canvasGroup = nullptr; // editor data
};

} // namespace Zalt::Core
