/*
 * Connects a camera component to the world's camera brain: enabling registers it, disabling
 * unregisters it, and State() reads pose and lens afresh on each call, so nothing cached goes
 * stale.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraBrain.h"
#include "engine/scene/Transform.h"
#include "engine/World.h"

namespace Engine {

CameraState VirtualCamera::State() const {
    const Transform& transform = GetTransform();
    CameraState state;
    state.position = transform.Position();
    state.rotation = transform.Rotation();
    state.fieldOfView = fieldOfView;
    state.nearClip = nearClip;
    state.farClip = farClip;
    return state;
}

void VirtualCamera::OnEnable() { GetWorld().Cameras().Register(*this); }

void VirtualCamera::OnDisable() { GetWorld().Cameras().Unregister(*this); }

} // namespace Engine
