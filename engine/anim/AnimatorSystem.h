#pragma once
#include <cstddef>
#include <vector>

namespace Engine {

class Animator;
class World;

// Advances every animator once per frame (frame step 5, after tweens). Animators register
// themselves at creation and leave when destroyed; those that are disabled or on an inactive
// object are skipped. Cost: one Advance per live animator per frame; no allocation.
class AnimatorSystem {
public:
    explicit AnimatorSystem(World& world) : mWorld(world) {}
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    // Advances in creation order by the scaled frame time (so a time scale of 0 freezes them).
    void Update(float scaledDeltaTime);

    size_t Count() const { return mAnimators.size(); } // registered, whether running or not

private:
    friend class Animator;
    void Register(Animator& animator);
    void Unregister(Animator& animator);

    [[maybe_unused]] World& mWorld;
    std::vector<Animator*> mAnimators;
};

} // namespace Engine
