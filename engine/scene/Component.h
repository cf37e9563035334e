#pragma once
#include <cstdint>

namespace Engine {

class Collider;
class Routine;
class RoutineHandle;
class GameObject;
class Scene;
class Transform;
class World;

// Base of everything that lives on an object. Hooks (all optional):
//   Awake      creation: once, when the object is first active in the hierarchy. For an
//              instantiated template, every Awake of the tree runs before any of it runs a frame.
//   OnEnable   each time the component becomes active and enabled
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   Start      first frame: once, before its first Update
//   Update     per frame, while active and enabled, in creation order
//   LateUpdate late per frame, after tweens
//   OnTriggerEnter  a trigger overlap began (see Physics)
//   OnDestroy  the object is removed at the end of the frame
// The base Update and LateUpdate mark the component as having none, and the scene stops
// calling it (a frame then costs nothing for the many components without one); so an override
// never calls Component::Update or Component::LateUpdate.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *mObject; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    World& GetWorld() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    uint64_t CreationIndex() const { return mCreationIndex; }

    // Timed routines hosted by this component (see engine/routine/Routine.h). Starting one runs
    // it at once up to its first wait. They end when they return, are stopped, or when the
    // object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { mNoUpdate = true; }
    virtual void LateUpdate() { mNoLateUpdate = true; }
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;
    friend class PhysicsWorld;
    friend class RoutineScheduler;

    GameObject* mObject = nullptr;
    uint64_t mCreationIndex = 0;
    uint32_t mRoutineCount = 0; // routines hosted, kept by the scheduler
    bool mEnabled = true;
    bool mAwoken = false;
    bool mAwakeQueued = false;
    bool mStarted = false;
    bool mStartQueued = false;
    bool mEnabledNotified = false; // OnEnable ran and OnDisable has not
    bool mNoUpdate = false;        // the base Update ran: the scene no longer calls it
    bool mNoLateUpdate = false;
};

} // namespace Engine
