#include "ui/framework/ButtonClick.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Zalt::Core {

std::vector<ClickMethods::Entry>& ClickMethods::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

const ClickMethods::Entry* ClickMethods::Find(Engine::Component& target, const std::string& name) {
    for (const Entry& entry : Entries())
        if (entry.name == name && entry.matches(target)) return &entry;
    return nullptr;
}

bool ClickMethods::Invoke(Engine::Component& target, const std::string& name) {
    const Entry* entry = Find(target, name);
    if (entry) entry->call(target);
    return entry != nullptr;
}

void ButtonClick::Awake() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button) {
        Engine::Log::Error("ButtonClick on '{}': the object has no Button", GetGameObject().Name());
        return;
    }
    if (!target || !ClickMethods::Has(*target, method)) {
        Engine::Log::Error("ButtonClick on '{}': no target or no operation named '{}'", GetGameObject().Name(), method);
        return;
    }
    // Only `this` is captured (the listener lives on this object's Button, so no longer than this
    // component): a capture that small is kept inside the std::function, without a heap block.
    button->AddListener([this] {
        if (!target || !ClickMethods::Invoke(*target, method))
            Engine::Log::Error("button '{}': its target has no operation '{}'", GetGameObject().Name(), method);
    });
}

} // namespace Zalt::Core
