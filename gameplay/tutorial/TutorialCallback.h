#pragma once
#include <string>
#include <string_view>

namespace Engine {
class Component;
}

namespace Zalt::InGame {

// A reaction bound in the level data: a public operation (registered with ClickMethods) of a
// target component, called the way buttons call panel operations. Both parts empty: no reaction.
struct TutorialCallback {
    Engine::Component* target = nullptr; // editor data
    std::string method;                  // editor data: the operation's registered name

    bool IsSet() const { return target != nullptr || !method.empty(); }
    // Calls the operation when set. A half-set binding or an operation the target's class does not
    // have is an error of the level data, logged with `owner` and `which` (the field's name).
    void Invoke(std::string_view owner, std::string_view which) const;
};

} // namespace Zalt::InGame
