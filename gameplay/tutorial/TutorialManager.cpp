/*
 * Shows tutorial steps on one shared panel, with a text item for each step index and a mask over a
 * point in the world. Initialize has to find the UI manager before the panel can be opened or
 * closed; it also takes the panel's text items. A step then sets its text and mask, and the
 * level's tutorial service opens the panel and chooses the visible item. OpenMask stores the
 * target, which LateUpdate projects through the camera to move the mask until CloseMask clears it.
 */
#include "gameplay/tutorial/TutorialManager.h"

#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/CameraProjection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/UISystem.h"
#include "gameplay/tutorial/TutorialMaskUIItem.h"
#include "gameplay/tutorial/TutorialPanel.h"
#include "gameplay/tutorial/TutorialUI.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core {

Engine::Routine TutorialManager::Initialize() {
    co_await _waitForEndOfFrame;
    _uiManager = &Services(*this).UI;
    _tutorialPanel = _uiManager->FindPanel<TutorialPanel>();
    if (_tutorialPanel)
        _tutorialUiList = _tutorialPanel->GetTutorialList();
    else
        Engine::Log::Error("TutorialManager: the UIManager lists no TutorialPanel; tutorials show nothing");
}

void TutorialManager::OpenTutorialPanel() {
    _uiManager->OpenPanel<TutorialPanel>();
}

void TutorialManager::CloseTutorialPanel() {
    _uiManager->ClosePanel<TutorialPanel>();
}

// Finds the text item for a step index. A negative index, one past the end and an empty entry are
// all logged under the caller's operation name and give null: with 2 items, index 2 is already
// refused.
TutorialUI* TutorialManager::TextAt(int tutorialCounter, const char* operation) const {
    if (tutorialCounter >= 0 && static_cast<size_t>(tutorialCounter) < _tutorialUiList.size() &&
        _tutorialUiList[static_cast<size_t>(tutorialCounter)])
        return _tutorialUiList[static_cast<size_t>(tutorialCounter)];
    Engine::Log::Error("TutorialManager.{}: the tutorial panel has no text item for step index {} ({} listed)",
                       operation, tutorialCounter, _tutorialUiList.size());
    return nullptr;
}

void TutorialManager::OpenTutorialUIItem(int tutorialCounter) {
    TutorialUI* shown = TextAt(tutorialCounter, "OpenTutorialUIItem");
    // One pass shows the wanted item and hides the others; when the lookup gave null, nothing
    // matches and all are hidden.
    for (TutorialUI* text : _tutorialUiList)
        if (text) text->GetGameObject().SetActive(text == shown);
}

void TutorialManager::CloseList() {
    for (TutorialUI* text : _tutorialUiList)
        if (text) text->GetGameObject().SetActive(false);
}

void TutorialManager::SetTutorialText(const std::string& explain, int tutorialCounter) {
    if (TutorialUI* text = TextAt(tutorialCounter, "SetTutorialText")) text->SetText(explain);
}

// Converts a world point to a canvas point by way of the camera: first a pixel inside the view
// area, then a screen pixel, then canvas units. When it returns false the output is untouched, and
// both callers then leave the mask where it is.
bool TutorialManager::WorldToCanvas(const Engine::Vec3& worldPoint, Engine::Vec2& outCanvasPoint) const {
    Engine::World& world = GetWorld();
    // The live camera's view fills the screen above the banner's band (as the renderer draws it).
    const Engine::Rect area = world.UI().ViewArea();
    const Engine::Vec2 size = area.Size();
    // A height of 0 would make the aspect ratio below a division by zero.
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    const Engine::CameraState view = world.Cameras().Output();
    const Engine::CameraProjection camera = Engine::MakeCameraProjection(
        view.position, view.rotation, view.fieldOfView, size.x / size.y, view.nearClip, view.farClip);
    Engine::Vec2 pixel{0.0f};
    float distance = 0.0f;
    if (!Engine::WorldToViewport(camera, worldPoint, size, pixel, distance)) return false;
    // The projected pixel counts from the corner of the view area, so the area's offset is added
    // to get a screen pixel: y 100 in an area that begins at y 50 becomes 150.
    outCanvasPoint = world.UI().ScreenToCanvas(pixel + area.min);
    return true;
}

TutorialMaskUIItem* TutorialManager::MaskItem() const {
    return _tutorialPanel ? _tutorialPanel->FindItem<TutorialMaskUIItem>() : nullptr;
}

void TutorialManager::OpenMask(const Engine::Transform* worldPositionForUiMask) {
    if (!_tutorialPanel) return;
    if (!worldPositionForUiMask)
        Engine::Log::Error("TutorialManager.OpenMask: the step has EnableMask but no _worldPositionForUiMask");
    // Stored even when the point cannot be projected now, so LateUpdate moves the mask there as
    // soon as it can. A null point also replaces the target of an earlier step.
    _maskTarget = worldPositionForUiMask;
    Engine::Vec2 canvasPoint{0.0f};
    if (_maskTarget && WorldToCanvas(_maskTarget->Position(), canvasPoint))
        _tutorialPanel->OpenMask(canvasPoint);
    else if (TutorialMaskUIItem* mask = MaskItem())
        mask->OpenItem(); // no screen point (yet): open where it stands
}

void TutorialManager::CloseMask() {
    // Cleared first and even without a panel, so LateUpdate no longer reads the point.
    _maskTarget = nullptr;
    if (_tutorialPanel) _tutorialPanel->CloseMask();
}

void TutorialManager::LateUpdate() {
    // The camera moves with the run: keep the ring over its point. The step releases its point
    // when its level goes away, so the point is never read after that.
    Engine::Vec2 canvasPoint{0.0f};
    // The null test must come first because the projection reads the target's position. A failed
    // projection keeps the mask at its last place instead of sending it to (0, 0).
    if (!_maskTarget || !WorldToCanvas(_maskTarget->Position(), canvasPoint)) return;
    if (TutorialMaskUIItem* mask = MaskItem()) mask->MoveTo(canvasPoint);
}

} // namespace Zalt::Core
