#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Zalt::InGame {

class Clamp;

// The clamp zones of the final section; a split road gives them the limits of its side.
class ClampControllerForFinal : public Engine::Component {
public:
    std::vector<Clamp*> StandardClampList; // editor data
};

} // namespace Zalt::InGame
