#pragma once
#include "engine/scene/Component.h"

namespace Zalt::Core {

// A control's way into the publisher SDK's settings view (bind a button to "ShowInfo").
class VostraInfo : public Engine::Component {
public:
    void ShowInfo();
};

} // namespace Zalt::Core
