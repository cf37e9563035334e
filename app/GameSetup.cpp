#include "app/GameSetup.h"

#include "engine/World.h"

namespace WeldRun {

void SetUpWorld(const RunOptions& /*options*/, Engine::World& /*world*/) {
    // The demo scene until the game's main scene exists.
}

} // namespace WeldRun
