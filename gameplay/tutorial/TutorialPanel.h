#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class TutorialPanel : public UIPanel {
public:
};

} // namespace Zalt::Core
