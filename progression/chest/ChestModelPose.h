#pragma once
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
class Transform;
} // namespace Engine

namespace Zalt::Core {

// Shows a chest model's animator on its meshes: while "ChestAnimation" is posed by the hold,
// the lid lifts towards _holdAngle and the body trembles as the time grows; in "Open" the lid
// swings on to _openAngle. Angles are degrees about the lid's local x axis.
class ChestModelPose : public Engine::Component {
public:
    Engine::Animator* _animator = nullptr; // editor data
    Engine::Transform* _lid = nullptr;     // editor data
    Engine::Transform* _body = nullptr;    // editor data; trembles while the chest is held open
    float _holdAngle = 18.0f;              // = 18; lid angle at the end of the hold
    float _openAngle = 110.0f;             // = 110; lid angle once open
    float _shake = 4.0f;                   // = 4; degrees of the body's tremble

protected:
    void LateUpdate() override;

private:
    float _lastTime = 0.0f;
};

} // namespace Zalt::Core
