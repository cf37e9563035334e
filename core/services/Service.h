#pragma once
#include "core/services/ClassName.h"
#include "core/services/ServiceManager.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Zalt::Core {

// Base of every scene-wide service of the main scene. A service registers itself when it is
// created and is initialised later, in the start-up order, by its Initialize routine.
class Service : public Engine::Component {
public:
    virtual std::string_view ClassName() const = 0;
    virtual Engine::Routine Initialize() = 0;

protected:
    void Awake() override;

    Engine::WaitForEndOfFrame _waitForEndOfFrame;
    ServiceManager* _serviceManager = nullptr;
};

} // namespace Zalt::Core
