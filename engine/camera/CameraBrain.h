#pragma once
#include "engine/camera/CameraState.h"

#include <cstdint>
#include <vector>

namespace Engine {

class VirtualCamera;
class World;

// Picks the live virtual camera once per frame (frame step 6, after the late hooks) and gives
// the renderer its state. The live camera is the highest priority among active, enabled
// cameras; a tie goes to the one activated or re-prioritised most recently. When the live
// camera changes, the output blends from where the view was to the new camera over the
// default blend time with an ease in-out curve: position and lens linearly, rotation by slerp.
// While the previous camera stays active the blend follows it as it moves; if it went away
// (or a blend was already running), the blend starts from the view at the moment of change.
// With no camera at all the output keeps the last view.
class CameraBrain {
public:
    explicit CameraBrain(World& world) : mWorld(world) {}
    CameraBrain(const CameraBrain&) = delete;
    CameraBrain& operator=(const CameraBrain&) = delete;

    // deltaTime: the scaled frame time (a time scale of 0 holds a blend).
    void Update(float deltaTime);

    CameraState Output() const { return mOutput; } // the view to render, as of the last Update
    VirtualCamera* LiveCamera() const { return mLive; } // null when there is none
    bool IsBlending() const { return mBlending; }
    float BlendProgress() const; // 0..1 through the running blend (eased), 1 when not blending

    void SetDefaultBlendTime(float seconds) { mDefaultBlendTime = seconds > 0.0f ? seconds : 0.0f; }
    float DefaultBlendTime() const { return mDefaultBlendTime; } // = 0.5 s; 0 cuts

    size_t CameraCount() const { return mCameras.size(); } // active, enabled cameras

private:
    friend class VirtualCamera;
    void Register(VirtualCamera& camera);
    void Unregister(VirtualCamera& camera);
    VirtualCamera* PickLive();

    [[maybe_unused]] World& mWorld;
    std::vector<VirtualCamera*> mCameras; // active and enabled
    VirtualCamera* mLive = nullptr;
    VirtualCamera* mBlendFrom = nullptr;  // followed while it lives; else mBlendFromState
    CameraState mBlendFromState;
    CameraState mOutput;
    float mDefaultBlendTime = 0.5f;
    float mBlendDuration = 0.0f;
    float mBlendElapsed = 0.0f;
    uint64_t mSequence = 0;
    bool mBlending = false;
    bool mHasOutput = false; // a camera has been live at least once
};

} // namespace Engine
