#pragma once
#include "engine/scene/Component.h"

namespace Engine {

// Fades and gates a UI subtree (this object and everything under it). Nested groups multiply
// their alpha; a subtree is interactable, and takes part in hit tests, only while every enabled
// group on and above it says so. A disabled FadeGroup component has no effect.
class FadeGroup : public Component {
public:
    float alpha = 1.0f;          // = 1; 0..1, multiplies the alpha of everything drawn below
    bool interactable = true;    // = true; false: buttons below ignore taps (they still block)
    bool blocksRaycasts = true;  // = true; false: taps pass through everything below

    // The alpha the subtree is drawn with: this group's alpha times every enabled group above.
    float EffectiveAlpha() const;

protected:
    void Awake() override;     // derived classes call these when they override them
    void OnDestroy() override;
};

} // namespace Engine
