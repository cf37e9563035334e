/*
 * Passes tutorial requests on to the panel's items, which are looked up by type on each call. A
 * missing text item is logged and gives an empty list, while a missing mask item makes the mask
 * calls do nothing.
 */
#include "gameplay/tutorial/TutorialPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "gameplay/tutorial/TutorialMaskUIItem.h"
#include "gameplay/tutorial/TutorialTextUIItem.h"

namespace Zalt::Core {

std::vector<TutorialUI*> TutorialPanel::GetTutorialList() const {
    // GetList gives a reference, but returning by value copies it, so the caller's list is
    // independent of the item's.
    if (const TutorialTextUIItem* texts = FindItem<TutorialTextUIItem>()) return texts->GetList();
    Engine::Log::Error("TutorialPanel on '{}': _uiItemList holds no TutorialTextUIItem", GetGameObject().Name());
    return {};
}

void TutorialPanel::OpenMask(Engine::Vec2 canvasPoint) {
    if (TutorialMaskUIItem* mask = FindItem<TutorialMaskUIItem>()) mask->OpenMask(canvasPoint);
}

void TutorialPanel::CloseMask() {
    if (TutorialMaskUIItem* mask = FindItem<TutorialMaskUIItem>()) mask->CloseMask();
}

} // namespace Zalt::Core
