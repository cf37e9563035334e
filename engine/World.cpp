/*
 * Builds the engine's systems, drives them through one frame per Step and takes them down. Many of
 * them get a reference to this world, through which the others are reached, so the order of
 * construction matters as much as the order of calls in Step. The clock starts each frame, and
 * tweens, animators and cameras take their time step from it.
 */
#include "engine/World.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Assert.h"
#include "engine/core/Profiler.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetStore.h"
#include "engine/platform/ContentFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/StoreReview.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UISystem.h"

namespace Engine {

World::World(const WorldDesc& desc) : mDesc(desc) {
    ENGINE_ASSERT(!mDesc.dataFolder.empty(), "a world needs its data folder (the game names it: DataFolder::Default)");
    // Defaults are written into mDesc, so Desc() reports the folder and limit in use.
    if (mDesc.contentFolder.empty()) mDesc.contentFolder = ContentFolder::SourceTree();
    mProfiler = std::make_unique<Profiler>();
    if (mDesc.maxFileBytes == 0) mDesc.maxFileBytes = Preferences::cDefaultMaxFileBytes;
    mPreferences = std::make_unique<Preferences>(mDesc.dataFolder / Preferences::cFileName, mDesc.maxFileBytes);
    // From here systems receive a world still under construction: an accessor such as UI() has no
    // object behind it until its own line below has run.
    mRoutines = std::make_unique<RoutineScheduler>(*this);
    mTweens = std::make_unique<TweenManager>(*this);
    mPhysics = std::make_unique<PhysicsWorld>(*this);
    mAnimators = std::make_unique<AnimatorSystem>(*this);
    mInput = std::make_unique<Input>(*this);
    mUI = std::make_unique<UISystem>(*this);
    mAudio = std::make_unique<AudioSystem>(*this);
    mCameras = std::make_unique<CameraBrain>(*this);
    mAssets = std::make_unique<AssetStore>(*this);
    mHaptics = std::make_unique<Haptics>();
    mStoreReview = std::make_unique<StoreReview>();
    mScene = std::make_unique<Scene>(*this);
}

World::~World() {
    // Objects go first, while every service their hooks may call still exists.
    mScene->Clear();
    mScene.reset();
    mPreferences->Flush(); // the last change reaches the disk before the run ends
}

void World::Step(float frameDeltaTime) {
    mProfiler->BeginFrame();
    mClock.BeginFrame(frameDeltaTime);
    mScene->SetInFrame(true);

    mInput->BeginFrame();
    mUI->ProcessInput(*mInput);

    // Runs before the hooks, so movement made later in this frame is seen by detection in the next
    // Step.
    mPhysics->Step();

    mScene->RunStartAndUpdate();

    mAssets->DeliverCompletions();
    mRoutines->ResumeTimed();

    mTweens->Update(mClock.DeltaTime());
    mRoutines->ResumeTweenWaits();
    mAnimators->Update(mClock.DeltaTime());

    mScene->RunLateUpdate();
    // Follows the late hooks, so the camera works from the positions they leave.
    mCameras->Update(mClock.DeltaTime());

    mRoutines->ResumeEndOfFrame();

    // Cleared before the flush, so removal happens outside the frame.
    mScene->SetInFrame(false);
    mScene->FlushDestroyed();
    mPreferences->Poll(); // a failed save is reported on this thread
    mProfiler->EndFrame();
}

} // namespace Engine
