#pragma once
#include "core/services/Service.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Zalt::Core {

class TutorialMaskUIItem;
class TutorialPanel;
class TutorialUI;
class UIManager;

// Drives the tutorial panel for the level's steps: the panel itself, one text per step index and
// the mask that highlights a world point on the screen.
class TutorialManager : public Service {
public:
    ZALT_CLASS_NAME(TutorialManager)

    // Waits for the end of the frame, then finds the TutorialPanel and takes its text list.
    Engine::Routine Initialize() override;

    void OpenTutorialPanel();
    void CloseTutorialPanel();
    // Shows the text item of that step index and hides the others (one explanation at a time).
    void OpenTutorialUIItem(int tutorialCounter);
    // Hides every text item.
    void CloseList();
    void SetTutorialText(const std::string& explain, int tutorialCounter);
    // Opens the mask item over the screen point of that world point, seen through the live
    // camera; while open it keeps following the point. A null point opens it where it is.
    void OpenMask(const Engine::Transform* worldPositionForUiMask);
    void CloseMask();
    // Stops following a point that is going away (its step's object is destroyed).
    void ReleaseMaskTarget(const Engine::Transform* point) {
        if (_maskTarget == point) _maskTarget = nullptr;
    }
    void ResetCount() { _count = 0; }

    // A world point in canvas units (1080 × 1920, origin bottom-left) through the view the
    // camera brain gives and the current screen size; false for a point behind the camera.
    bool WorldToCanvas(const Engine::Vec3& worldPoint, Engine::Vec2& outCanvasPoint) const;
    TutorialPanel* GetPanel() const { return _tutorialPanel; }

protected:
    void LateUpdate() override;

private:
    TutorialUI* TextAt(int tutorialCounter, const char* operation) const;
    TutorialMaskUIItem* MaskItem() const;

    UIManager* _uiManager = nullptr;
    TutorialPanel* _tutorialPanel = nullptr;
    std::vector<TutorialUI*> _tutorialUiList;
    int32_t _count = 0;
    const Engine::Transform* _maskTarget = nullptr; // followed while the mask is open
};

} // namespace Zalt::Core
