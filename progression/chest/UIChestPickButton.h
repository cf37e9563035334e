#pragma once
#include "engine/scene/Component.h"

namespace Zalt::Core {

// The tap target of one small chest: its button calls PickUIChest here, which picks chest
// `index` (1 to 3) of the chest service.
class UIChestPickButton : public Engine::Component {
public:
    void PickUIChest();

    int index = 0; // editor data
};

} // namespace Zalt::Core
