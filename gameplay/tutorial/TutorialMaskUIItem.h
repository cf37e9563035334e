#pragma once
#include "engine/core/Math.h"
#include "ui/framework/UIItem.h"

namespace Zalt::Core {

// The ring that highlights a point of the world. Starts hidden; its UIRect's pivot is placed on
// the point it is given (canvas units, origin bottom-left).
class TutorialMaskUIItem : public UIItem {
public:
    void InitializeUIItems() override { CloseItem(); }
    void OpenMask(Engine::Vec2 canvasPoint);
    void CloseMask() { CloseItem(); }
    // Moves the ring without opening it.
    void MoveTo(Engine::Vec2 canvasPoint);
};

} // namespace Zalt::Core
