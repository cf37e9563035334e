#pragma once
#include <functional>
#include <string>
#include <utility>

namespace Engine {

class GameObject;
class Scene;
class Transform;

// A factory that builds an object tree: the engine's prefab. The build function creates the
// root (under the given parent) with Scene::CreateObject and fills it in; Scene::Instantiate
// runs the creation hooks of the whole tree once it is built.
class Template {
public:
    using Build = std::function<GameObject&(Scene& scene, Transform* parent)>;

    Template() = default;
    Template(std::string name, Build build) : mName(std::move(name)), mBuild(std::move(build)) {}

    const std::string& Name() const { return mName; }
    explicit operator bool() const { return static_cast<bool>(mBuild); }

private:
    friend class Scene;
    std::string mName;
    Build mBuild;
};

// Looks at a freshly built tree before any of its creation hooks run; a text refuses it.
using BuildCheck = std::function<std::string(const GameObject& root)>;

} // namespace Engine
