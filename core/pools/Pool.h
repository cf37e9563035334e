#pragma once
#include "core/pools/IPoolable.h"
#include "core/pools/PoolRandom.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zalt::Core {

template <class T = void> class Pool;

// The base of every pool, as PoolManager sees it: a component of the main scene that registers
// with PoolManager under its class name when it is created (PoolManager must already be
// registered, so it comes first in the scene).
template <> class Pool<void> : public Engine::Component {
public:
    virtual std::string_view ClassName() const = 0;
    virtual void Initialize() = 0; // makes the initial copies
    virtual void Clear() = 0;      // takes back every handed-out copy

    virtual size_t InPoolCount() const = 0;    // copies in the pool now
    virtual size_t HandedOutCount() const = 0; // copies handed out now
    // Where handed-out and pooled copies hang; null until the pool is first used.
    virtual Engine::GameObject* ActiveParent() const = 0;
    virtual Engine::GameObject* InactiveParent() const = 0;

protected:
    void Awake() override; // registers; a pool that overrides Awake calls this
};

// A pool of copies of templates whose root carries a T. Copies are made at start-up
// (_numOfInitObj) and one more whenever a request finds the pool empty; they are never
// destroyed. A copy is either in the pool (in InactiveList, hidden, under the inactive parent)
// or handed out (in ActiveList, shown, under the active parent).
//
// Cost: handing out and taking back are linear in the two lists and allocate nothing while the
// pool holds enough copies; only a request on an empty pool makes (and allocates) a copy.
template <class T> class Pool : public Pool<> {
    static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<IPoolable, T>,
                  "pooled types are components that implement IPoolable");

public:
    // Editor data.
    int _numOfInitObj = 0; // = 0; copies made by Initialize
    // = 0; copies made ready by PrepareForLevel (in the pool and handed out together), for pools
    // whose use peaks in play (the weld balls of the final): the copies are made while the level
    // is built instead of during play. At most cMaxCopiesForLevel.
    int _numForLevel = 0;
    static constexpr int cMaxCopiesForLevel = 1000;
    // Asset keys of the templates ("Assets/Props/WeldBallRuby.prefab"); each new copy is made from
    // one of them, picked at random. Read once, when the pool is first used.
    std::vector<std::string> _objectList;
    bool _overrideParent = false; // = false: the pool makes its two parents under its own object
    Engine::GameObject* _parentForActiveObj = nullptr;   // with _overrideParent: handed-out copies go here
    Engine::GameObject* _parentForInactiveObj = nullptr; // with _overrideParent: pooled copies go here

    void Initialize() override {
        Prepare();
        if (_numOfInitObj > 0) Reserve(static_cast<size_t>(_numOfInitObj));
        for (int i = 0; i < _numOfInitObj; ++i)
            if (T* copy = MakeCopy()) PutIntoPool(*copy);
    }

    // Makes copies until the pool has _numForLevel of them (none when it has); called while a
    // level that uses the pool is built.
    void PrepareForLevel() {
        Prepare();
        const size_t wanted = static_cast<size_t>(std::clamp(_numForLevel, 0, cMaxCopiesForLevel));
        if (wanted > mCopyCount) Reserve(wanted);
        while (mCopyCount < wanted) {
            T* copy = MakeCopy();
            if (!copy) return;
            PutIntoPool(*copy);
        }
    }

    // Hands out the copy that has been in the pool longest, or a new one when the pool is empty.
    // Null only when the pool has no usable template (an error was logged at set-up).
    T* GetFromPool() {
        Prepare();
        T* copy = nullptr;
        if (_inactiveList.empty()) {
            copy = MakeCopy();
            if (!copy) return nullptr;
        } else {
            copy = _inactiveList.front();
            _inactiveList.erase(_inactiveList.begin());
        }
        copy->GetPooledObject().SetActive(true);
        copy->Active();
        copy->GetPooledTransform().SetParent(&_parentForActiveObj->GetTransform(), true);
        _activeList.push_back(copy);
        return copy;
    }

    // GetFromPool that never makes a copy while copies are out: on an empty pool the copy handed
    // out longest ago is taken back and handed out again. For pools used in play whose copies
    // expire on their own (the weld balls), so a pool smaller than the moment asks for (a material
    // worn after the level was made ready for another) recycles instead of allocating mid-play.
    T* GetFromPoolRecycling() {
        if (_inactiveList.empty() && !_activeList.empty()) PutToPool(_activeList.front());
        return GetFromPool();
    }

    // Takes a copy back. A copy that was not handed out is still hidden and added to the pool.
    void PutToPool(T* data) {
        if (!data) return;
        Prepare();
        if (const auto found = std::find(_activeList.begin(), _activeList.end(), data); found != _activeList.end())
            _activeList.erase(found);
        PutIntoPool(*data);
    }

    void Clear() override {
        Prepare();
        for (T* copy : _activeList) PutIntoPool(*copy);
        _activeList.clear();
    }

    size_t InPoolCount() const override { return _inactiveList.size(); }
    size_t HandedOutCount() const override { return _activeList.size(); }
    size_t CopyCount() const { return mCopyCount; } // every copy ever made
    const std::vector<T*>& ActiveList() const { return _activeList; }     // in hand-out order
    const std::vector<T*>& InactiveList() const { return _inactiveList; } // oldest first
    Engine::GameObject* ActiveParent() const override { return mPrepared ? _parentForActiveObj : nullptr; }
    Engine::GameObject* InactiveParent() const override { return mPrepared ? _parentForInactiveObj : nullptr; }

private:
    // Once: the two parents and the templates.
    void Prepare() {
        if (mPrepared) return;
        mPrepared = true;
        Engine::Scene& scene = GetScene();
        if (!_overrideParent) {
            _parentForActiveObj = nullptr;
            _parentForInactiveObj = nullptr;
        } else if (!_parentForActiveObj || !_parentForInactiveObj) {
            Engine::Log::Error("{} on '{}': _overrideParent is set but a parent is missing; the pool makes it",
                               ClassName(), GetGameObject().Name());
        }
        if (!_parentForActiveObj) _parentForActiveObj = &scene.CreateObject("ParentForActiveObj", &GetTransform());
        if (!_parentForInactiveObj)
            _parentForInactiveObj = &scene.CreateObject("ParentForInactiveObj", &GetTransform());

        mTemplates.reserve(_objectList.size());
        for (size_t i = 0; i < _objectList.size(); ++i) {
            Engine::Template loaded;
            std::string error;
            if (GetWorld().Assets().LoadTemplate(_objectList[i], loaded, error)) {
                mTemplates.push_back({std::move(loaded), i});
            } else {
                Engine::Log::Error("{} on '{}': _objectList[{}]: {}", ClassName(), GetGameObject().Name(), i, error);
            }
        }
        if (mTemplates.empty())
            Engine::Log::Error("{} on '{}': _objectList has no usable template; the pool cannot make copies",
                               ClassName(), GetGameObject().Name());
    }

    // A new copy of a random template, under the inactive parent, after its Create.
    T* MakeCopy() {
        if (mTemplates.empty()) return nullptr;
        const auto& entry = mTemplates[static_cast<size_t>(PoolRandom::Range(0, static_cast<int>(mTemplates.size())))];
        Engine::GameObject& root = GetScene().Instantiate(entry.objectTemplate, &_parentForInactiveObj->GetTransform());
        T* copy = root.GetComponent<T>();
        if (!copy) {
            Engine::Log::Error("{} on '{}': _objectList[{}] '{}' has no component of the pooled kind on its root",
                               ClassName(), GetGameObject().Name(), entry.listIndex, _objectList[entry.listIndex]);
            GetScene().Destroy(root);
            return nullptr;
        }
        ++mCopyCount;
        if (_inactiveList.capacity() < mCopyCount) Reserve(std::max(mCopyCount, 2 * _inactiveList.capacity()));
        copy->Create();
        return copy;
    }

    void PutIntoPool(T& copy) {
        _inactiveList.push_back(&copy);
        copy.Inactive();
        copy.GetPooledObject().SetActive(false);
        copy.GetPooledTransform().SetParent(&_parentForInactiveObj->GetTransform(), true);
    }

    // Room in both lists and under both parents for every copy, so moving copies between them
    // never allocates.
    void Reserve(size_t count) {
        _activeList.reserve(count);
        _inactiveList.reserve(count);
        _parentForActiveObj->GetTransform().ReserveChildren(count);
        _parentForInactiveObj->GetTransform().ReserveChildren(count);
    }

    struct LoadedTemplate {
        Engine::Template objectTemplate;
        size_t listIndex = 0; // its place in _objectList, for messages
    };

    std::vector<T*> _activeList;
    std::vector<T*> _inactiveList;
    std::vector<LoadedTemplate> mTemplates;
    size_t mCopyCount = 0;
    bool mPrepared = false;
};

} // namespace Zalt::Core
