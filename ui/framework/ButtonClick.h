#pragma once
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Zalt::Core {

// The public operations that buttons may call by name, registered once per class at start-up.
class ClickMethods {
public:
    template <class T> static void Register(std::string name, void (T::*method)()) {
        bool (*matches)(Engine::Component&) = [](Engine::Component& target) { return dynamic_cast<T*>(&target) != nullptr; };
        for (const Entry& entry : Entries())
            if (entry.name == name && entry.matches == matches) return; // registered by an earlier world
        Entries().push_back({std::move(name),
                             matches,
                             [method](Engine::Component& target) { (static_cast<T&>(target).*method)(); }});
    }
    // Calls the named operation on target; false when target's class has no such operation.
    static bool Invoke(Engine::Component& target, const std::string& name);
    static bool Has(Engine::Component& target, const std::string& name) { return Find(target, name) != nullptr; }

private:
    struct Entry {
        std::string name;
        bool (*matches)(Engine::Component&);
        std::function<void(Engine::Component&)> call;
    };
    static std::vector<Entry>& Entries();
    static const Entry* Find(Engine::Component& target, const std::string& name);
};

// Binds the Button on its object to a public operation of a component: the panels' data say
// which operation each button calls ("target": "@Panel:FailPanel", "method": "OnClickForFail").
class ButtonClick : public Engine::Component {
public:
    Engine::Component* target = nullptr; // editor data
    std::string method;                  // editor data

protected:
    void Awake() override;
};

} // namespace Zalt::Core
