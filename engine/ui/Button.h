#pragma once
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace Engine {

// A tap target over the object's UIRect. A tap (press and release over the same button)
// reaches it only while it is active, enabled and interactable, every fade group above is
// interactable and blocks hit tests, and nothing drawn above it covers the point.
// Listeners are bound when a panel loads, not per frame, so std::function is fine here.
class Button : public Component {
public:
    bool interactable = true; // = true; a non-interactable button still blocks taps to what lies below
    // = 1; the drawn size of the button and everything on it, about its centre, on top of its
    // transform's scale. A press animation drives it; hit tests ignore it, so a shrunk button
    // still takes the release at its edge.
    float pressScale = 1.0f;

    Button() { mListeners.reserve(2); } // made while the level is built; listeners bind when it shows

    void AddListener(std::function<void()> listener);
    void RemoveAllListeners();
    size_t ListenerCount() const { return mListeners.size(); }

    // Invokes the listeners in the order added, without any of the checks a tap makes.
    // Listeners added or removed during a click take effect from the next click.
    void Click();

protected:
    void Awake() override;     // derived classes call these when they override them
    void OnDestroy() override;

private:
    std::vector<std::function<void()>> mListeners;
    std::vector<std::function<void()>> mClicking; // the listeners of the click under way, reused
    bool mInClick = false;
};

} // namespace Engine
