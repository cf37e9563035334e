#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

// Adds nothing to UIPanel; its distinct type lets UIManager find it.
class InGamePanel : public UIPanel {
public:
};

} // namespace Zalt::Core
