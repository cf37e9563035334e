/*
 * Outputs the state of the highest-priority camera and eases over from the former view when that
 * choice changes. Equal priorities go to the newest stamp. A blend starts from a camera whose
 * state is still read each frame or, when mBlendFrom is null, from a stored state.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/VirtualCamera.h"

#include <algorithm>

namespace Engine {
namespace {

// Smoothstep, with zero slope at both ends: 0.25 gives 0.0625 × 2.5, about 0.156.
float EaseInOut(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void CameraBrain::Register(VirtualCamera& camera) {
    camera.mStamp = ++mSequence;
    camera.mSeenPriority = camera.priority;
    mCameras.push_back(&camera);
}

void CameraBrain::Unregister(VirtualCamera& camera) {
    std::erase(mCameras, &camera);
    // The next pick then counts as a change without a previous camera, so its blend starts from
    // the last output.
    if (mLive == &camera) mLive = nullptr;
    if (mBlendFrom == &camera) {
        // Freezes the departing camera's state so a running blend can finish from it.
        mBlendFromState = camera.State();
        mBlendFrom = nullptr;
    }
}

VirtualCamera* CameraBrain::PickLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : mCameras) {
        // A changed priority renews the stamp, so a camera just raised to 10 beats one already at
        // 10.
        if (camera->priority != camera->mSeenPriority) {
            camera->mSeenPriority = camera->priority;
            camera->mStamp = ++mSequence;
        }
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->mStamp > best->mStamp))
            best = camera;
    }
    return best;
}

void CameraBrain::Update(float deltaTime) {
    VirtualCamera* best = PickLive();
    if (best != mLive) {
        VirtualCamera* previous = mLive;
        mLive = best;
        if (!best) {
            mBlending = false;
            mBlendFrom = nullptr;
            return;
        }
        if (!mHasOutput || mDefaultBlendTime <= 0.0f) {
            mBlending = false;
            mBlendFrom = nullptr;
        } else {
            // A blend interrupted mid-way starts the next one from the mixed view.
            mBlendFrom = mBlending ? nullptr : previous;
            mBlendFromState = mOutput;
            mBlendDuration = mDefaultBlendTime;
            // The frame of the switch adds no time, so it still shows the starting view.
            mBlendElapsed = 0.0f;
            mBlending = true;
        }
    } else if (mBlending) {
        mBlendElapsed += deltaTime;
    }
    if (!mLive) return;

    const CameraState target = mLive->State();
    if (mBlending && mBlendElapsed >= mBlendDuration) {
        mBlending = false;
        mBlendFrom = nullptr;
    }
    if (mBlending) {
        const CameraState from = mBlendFrom ? mBlendFrom->State() : mBlendFromState;
        // The duration is above 0 here, since a blend never starts with a default time of 0 or
        // less.
        mOutput = CameraState::Interpolate(from, target, EaseInOut(mBlendElapsed / mBlendDuration));
    } else {
        mOutput = target;
    }
    mHasOutput = true;
}

float CameraBrain::BlendProgress() const {
    return mBlending ? EaseInOut(mBlendElapsed / mBlendDuration) : 1.0f;
}

} // namespace Engine
