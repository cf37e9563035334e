#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
} // namespace Engine

namespace Zalt::Core {

// Shows a small chest's animator on its pictures: the closed chest until its gift comes (shaking
// while "Open" plays), then the gift.
class UIChestLook : public Engine::Component {
public:
    Engine::Animator* _animator = nullptr; // editor data
    Engine::GameObject* _closed = nullptr; // editor data: the closed chest's picture
    Engine::GameObject* _gift = nullptr;   // editor data: the gift's picture and amount

protected:
    void LateUpdate() override;
};

} // namespace Zalt::Core
