#pragma once
#include "core/services/ClassName.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Zalt::Core {
class DataManager;
class GameManager;
class ServiceManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

// Base of every per-level service. Lives in the level instance, registers with the level's
// container when created, and is initialised by the in-level loader in its fixed order.
class InGameService : public Engine::Component {
public:
    virtual std::string_view ClassName() const = 0;
    virtual Engine::Routine Initialize() = 0;

protected:
    void Awake() override;
    virtual void OnAwake() {}

    Core::ServiceManager* _serviceManager = nullptr;
    Core::GameManager* _gameManager = nullptr;
    Core::DataManager* _dataManager = nullptr;
    Engine::WaitForEndOfFrame _waitForEndFrame;
};

} // namespace Zalt::InGame
