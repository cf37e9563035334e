#pragma once
#include "engine/core/Math.h"
#include "ui/framework/UIPanel.h"

#include <vector>

namespace Zalt::Core {

class TutorialUI;

// The tutorial overlay: a text item with one text per step index, and a mask item.
class TutorialPanel : public UIPanel {
public:
    // The texts of its TutorialTextUIItem (empty, with an error, when it has none).
    std::vector<TutorialUI*> GetTutorialList() const;
    // canvasPoint: canvas units, origin bottom-left.
    void OpenMask(Engine::Vec2 canvasPoint);
    void CloseMask();
};

} // namespace Zalt::Core
