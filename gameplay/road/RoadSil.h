#pragma once
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Zalt::InGame {

// Authoring aid on a level's final pieces; nothing in a run calls it.
class RoadSil : public Engine::Component {
public:
    static constexpr std::string_view cHiddenName = "FirstFinishHitCheck(Clone)";

    // Switches off every mesh renderer on the objects of _objs or below them (inactive ones
    // included) whose object is named cHiddenName.
    void Set();

    // Editor data.
    std::vector<Engine::GameObject*> _objs;
    Engine::GameObject* CreatePrefab = nullptr;
};

} // namespace Zalt::InGame
