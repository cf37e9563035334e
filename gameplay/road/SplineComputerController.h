#pragma once
#include "engine/scene/Component.h"

namespace Zalt::InGame {

// A marker left on authored roads; it has no data and no behaviour.
class SplineComputerController : public Engine::Component {};

} // namespace Zalt::InGame
