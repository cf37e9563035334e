#pragma once

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Zalt::Core {

// What a pool needs of the objects it keeps. The pool calls, in this order: Create once right
// after making the copy, then Inactive as the copy first enters the pool; afterwards Active each
// time it is handed out and Inactive each time it is taken back.
class IPoolable {
public:
    virtual void Create() = 0;
    virtual void Active() = 0;
    virtual void Inactive() = 0;
    virtual Engine::GameObject& GetPooledObject() = 0;  // what is shown and hidden
    virtual Engine::Transform& GetPooledTransform() = 0; // what is re-parented

protected:
    ~IPoolable() = default;
};

} // namespace Zalt::Core
