#include "app/SessionTaps.h"

#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UISystem.h"

namespace WeldRun {

bool SessionTaps::Tap(Engine::World& world, const std::string& name) const {
    if (mObserver) mObserver(world, name);
    Engine::GameObject* target = world.GetScene().Find(name);
    if (!target) {
        Engine::Log::Error("tap: no active object named '{}'", name);
        return false;
    }
    return world.UI().Tap(*target); // logs why when the tap cannot reach the button
}

} // namespace WeldRun
