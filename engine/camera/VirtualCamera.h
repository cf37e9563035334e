#pragma once
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

// A camera the CameraBrain may make live: its pose is the object's world pose, its lens the
// fields below. Among the active, enabled cameras the highest priority is live; on a tie,
// the one activated or given its priority most recently. Changes are seen at the brain's next
// Update (frame step 6).
class VirtualCamera : public Component {
public:
    int priority = 10;         // = 10; higher wins
    float fieldOfView = 60.0f; // = 60; vertical, degrees
    float nearClip = 0.3f;     // = 0.3; metres
    float farClip = 1000.0f;   // = 1000; metres

    CameraState State() const; // pose and lens now

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    uint64_t mStamp = 0;     // order of the latest activation or priority change
    int mSeenPriority = 0;   // the priority the brain last saw
};

} // namespace Engine
