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
    Engine::Component* boundTarget = target;
    const std::string boundMethod = method;
    const std::string objectName = GetGameObject().Name();
    button->AddListener([boundTarget, boundMethod, objectName] {
        if (!ClickMethods::Invoke(*boundTarget, boundMethod))
            Engine::Log::Error("button '{}': its target has no operation '{}'", objectName, boundMethod);
    });
}

} // namespace Zalt::Core
