#pragma once
#include "core/level/InGameService.h"
#include "core/level/LevelServices.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Zalt::InGame {

// The container of a level instance's services, on the instance's root. Services register
// by class name when the instance is created; lookups go through GameManager.
class Level : public Engine::Component {
public:
    static constexpr std::string_view StaticClassName() { return "Level"; }

    template <class T> void Register(const std::string& name, T& service) {
        if (_services.contains(name)) {
            Engine::Log::Error("already exist. -> {}.", StaticClassName());
            return;
        }
        _services.emplace(name, &service);
    }

    template <class T> T* Get() const {
        const auto found = _services.find(T::StaticClassName());
        if (found == _services.end()) {
            Engine::Log::Error("not registered key = {}", T::StaticClassName());
            return nullptr;
        }
        return static_cast<T*>(found->second);
    }

    template <class T> bool ContainsKey() const { return _services.contains(T::StaticClassName()); }

    void Initialize();

    // The record of this instance's services, kept here from the build check on, so it lives
    // exactly as long as the instance.
    const LevelServices& TakeServices(const LevelServices& services) { return _levelServices.emplace(services); }
    const LevelServices* Services() const { return _levelServices ? &*_levelServices : nullptr; }

    std::string Name; // the level's idea in a few words, shown beside its number ("ZIG-ZAG FORKS"); may be empty

protected:
    void Awake() override;

private:
    std::map<std::string, InGameService*, std::less<>> _services;
    Core::ServiceManager* _service = nullptr;
    Core::DataManager* _dataManager = nullptr;
    std::optional<LevelServices> _levelServices;
};

} // namespace Zalt::InGame
