#pragma once
#include "engine/core/Clock.h"
#include "engine/core/PauseRequests.h"
#include "engine/debug/DebugCommands.h"
#include "engine/debug/StateDump.h"

#include <filesystem>
#include <memory>

namespace Engine {

class AnimatorSystem;
class AssetStore;
class AudioSystem;
class CameraBrain;
class Haptics;
class Input;
class PhysicsWorld;
class Preferences;
class Profiler;
class RoutineScheduler;
class Scene;
class StoreReview;
class TweenManager;
class UISystem;

struct WorldDesc {
    std::filesystem::path dataFolder;    // required: the game's (DataFolder::Default with its name, or --data-dir)
    std::filesystem::path contentFolder; // empty: the source tree's content/ (the runners use ContentFolder)
    size_t maxFileBytes = 0;             // stored files larger are not read; 0: Preferences::cDefaultMaxFileBytes
};

// The running engine: owns the scene and every platform service, and runs one frame per Step.
class World {
public:
    explicit World(const WorldDesc& desc = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // One frame, in this order:
    //  1 input: the touch list is fixed; UI taps are delivered to buttons
    //  2 physics: transforms pushed, one detection pass, trigger-enter events delivered
    //  3 first-frame hooks, then per-frame hooks, in creation order
    //  4 asset completions; routines waiting for the next frame or for seconds resume
    //  5 tweens advance; completion callbacks; routines waiting on tweens resume; animators advance
    //  6 late per-frame hooks; the camera brain picks and blends the live camera
    //  7 routines waiting for the end of the frame resume
    //  8 objects destroyed during the frame are removed; a failed save is reported
    // Game time advances by frameDeltaTime × time scale before step 1. The runner draws the
    // finished frame after Step returns (the window and the browser; headless runs draw nothing).
    void Step(float frameDeltaTime);

    const WorldDesc& Desc() const { return mDesc; }
    Clock& GetClock() { return mClock; }
    const Clock& GetClock() const { return mClock; }
    Scene& GetScene() { return *mScene; }
    RoutineScheduler& Routines() { return *mRoutines; }
    TweenManager& Tweens() { return *mTweens; }
    PhysicsWorld& Physics() { return *mPhysics; }
    AnimatorSystem& Animators() { return *mAnimators; }
    Input& GetInput() { return *mInput; }
    UISystem& UI() { return *mUI; }
    AudioSystem& Audio() { return *mAudio; }
    CameraBrain& Cameras() { return *mCameras; }
    AssetStore& Assets() { return *mAssets; }
    Preferences& Prefs() { return *mPreferences; }
    Haptics& GetHaptics() { return *mHaptics; }
    StoreReview& GetStoreReview() { return *mStoreReview; }
    Profiler& GetProfiler() { return *mProfiler; }
    DebugCommands& Commands() { return mCommands; }
    // What asks the game to stand still (the window out of focus, a hidden page, a menu): the
    // one entry for runners and platforms. The game reads it every frame.
    PauseRequests& Pauses() { return mPauses; }
    const PauseRequests& Pauses() const { return mPauses; }
    StateDump& Dump() { return mDump; }

    void RequestQuit() { mQuitRequested = true; }
    bool QuitRequested() const { return mQuitRequested; }

    // The game's record of its main scene's services, hung here when that scene is built, so the
    // game's code reaches them through the world it runs in rather than a process-wide global.
    // The engine only keeps the pointer. GameRecord answers null for any type but the one set.
    template <class T> void SetGameRecord(const T* record) {
        mGameRecord = record;
        mGameRecordType = RecordType<T>();
    }
    template <class T> const T* GameRecord() const {
        return mGameRecordType == RecordType<T>() ? static_cast<const T*>(mGameRecord) : nullptr;
    }

private:
    template <class T> static const void* RecordType() {
        static const char tag = 0;
        return &tag;
    }

    WorldDesc mDesc;
    Clock mClock;
    PauseRequests mPauses;
    DebugCommands mCommands;
    StateDump mDump;
    // Services are declared before the scene so that the scene (and every OnDestroy hook) goes first.
    std::unique_ptr<Profiler> mProfiler;
    std::unique_ptr<Preferences> mPreferences;
    std::unique_ptr<RoutineScheduler> mRoutines;
    std::unique_ptr<TweenManager> mTweens;
    std::unique_ptr<PhysicsWorld> mPhysics;
    std::unique_ptr<AnimatorSystem> mAnimators;
    std::unique_ptr<Input> mInput;
    std::unique_ptr<UISystem> mUI;
    std::unique_ptr<AudioSystem> mAudio;
    std::unique_ptr<CameraBrain> mCameras;
    std::unique_ptr<AssetStore> mAssets;
    std::unique_ptr<Haptics> mHaptics;
    std::unique_ptr<StoreReview> mStoreReview;
    std::unique_ptr<Scene> mScene;
    bool mQuitRequested = false;
    const void* mGameRecord = nullptr;
    const void* mGameRecordType = nullptr;
};

} // namespace Engine
