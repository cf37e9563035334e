#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"

#include <algorithm>

namespace Engine {

void AnimatorSystem::Register(Animator& animator) {
    mAnimators.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    // Keeps the order: events of one frame reach listeners in creation order.
    std::erase(mAnimators, &animator);
}

void AnimatorSystem::Update(float scaledDeltaTime) {
    // Animators created by listeners during this pass start moving next frame.
    const size_t count = mAnimators.size();
    for (size_t i = 0; i < count && i < mAnimators.size(); ++i) {
        Animator* animator = mAnimators[i];
        if (animator->IsActiveAndEnabled()) animator->Advance(scaledDeltaTime);
    }
}

} // namespace Engine
