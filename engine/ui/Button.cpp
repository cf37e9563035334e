#include "engine/ui/Button.h"

#include "engine/ui/UISystem.h"
#include "engine/World.h"

namespace Engine {

void Button::AddListener(std::function<void()> listener) {
    if (listener) mListeners.push_back(std::move(listener));
}

void Button::RemoveAllListeners() { mListeners.clear(); }

void Button::Click() {
    // A copy, so a listener may rebind the button (remove all, add a new one) while it runs. The
    // copy goes into a kept list (a click inside a click gets a list of its own).
    if (mInClick) {
        const std::vector<std::function<void()>> listeners = mListeners;
        for (const auto& listener : listeners) listener();
        return;
    }
    struct Done {
        Button& button;
        ~Done() {
            button.mClicking.clear();
            button.mInClick = false;
        }
    } done{*this};
    mInClick = true;
    mClicking = mListeners;
    for (const auto& listener : mClicking) listener();
}

void Button::Awake() { GetWorld().UI().Register(*this); }
void Button::OnDestroy() { GetWorld().UI().Unregister(*this); }

} // namespace Engine
