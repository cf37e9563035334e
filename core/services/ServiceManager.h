#pragma once
#include "core/services/ClassName.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace Zalt::Core {

class Service;

// The registry of the main scene's services, found by class. One per game; it must be created
// before any service of the main scene (it is the first object of the main scene's file).
class ServiceManager : public Engine::Component {
public:
    static ServiceManager* Instance;

    // Registers under the concrete class name; a second object of a registered class is refused.
    void RegisterCoreManager(Service& service);

    // The registered service of class T, or null (with an error line) when there is none.
    template <class T> T* GetCoreManager() const {
        const std::string_view name = T::StaticClassName();
        const auto found = _services.find(name);
        if (found == _services.end()) {
            Engine::Log::Error("key not found: '{}'", name);
            return nullptr;
        }
        return static_cast<T*>(found->second);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<std::string, Service*, std::less<>> _services;
};

} // namespace Zalt::Core
