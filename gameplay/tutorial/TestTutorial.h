#pragma once
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Zalt::InGame {

// Level content that ends the step keyed "Tutorial2" or "Tutorial3" three seconds after it is
// triggered, without starting the next one.
class TestTutorial : public Engine::Component {
public:
    static constexpr float cDelay = 3.0f; // seconds of game time
    static const std::vector<std::string>& Keys(); // "Tutorial2", "Tutorial3"

    // Starts the delayed finish unless one is already waiting.
    void SecondTutorialStart();
    Engine::Routine CorSecondTutorialStart();
    void FinishTutorial() {}
    bool IsWaiting() const;

private:
    Engine::RoutineHandle _secondCor;
};

} // namespace Zalt::InGame
