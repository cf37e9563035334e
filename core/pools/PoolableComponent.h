#pragma once
#include "core/pools/IPoolable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zalt::Core {

// A component kept by a pool whose copy is the object it sits on. The life-cycle calls do nothing
// here; pooled kinds with behaviour override them.
class PoolableComponent : public Engine::Component, public IPoolable {
public:
    void Create() override {}
    void Active() override {}
    void Inactive() override {}
    Engine::GameObject& GetPooledObject() override { return GetGameObject(); }
    Engine::Transform& GetPooledTransform() override { return GetTransform(); }
};

} // namespace Zalt::Core
