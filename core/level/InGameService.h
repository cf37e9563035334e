#pragma once
#include "core/level/LevelServices.h"
#include "core/services/ClassName.h"
#include "engine/core/Assert.h"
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

    // The services of this service's own level instance. A level's code runs only in an instance
    // the game built (and checked); a replaced level that is still going reads its own, never the
    // next one's.
    const LevelServices& LevelInPlay() const {
        ENGINE_ASSERT(_levelServices, "a level service runs only in a level instance the game built");
        return *_levelServices;
    }

protected:
    void Awake() override;
    virtual void OnAwake() {}

    Core::ServiceManager* _serviceManager = nullptr;
    Core::GameManager* _gameManager = nullptr;
    Core::DataManager* _dataManager = nullptr;
    const LevelServices* _levelServices = nullptr;
    Engine::WaitForEndOfFrame _waitForEndFrame;
};

} // namespace Zalt::InGame
