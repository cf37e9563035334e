#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

// Plain UIPanel behaviour under a separate type for lookup by class.
class JoystickPanel : public UIPanel {
public:
};

} // namespace Zalt::Core
