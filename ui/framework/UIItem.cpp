/*
 * Shows and hides an item by writing to its fade group, and reads the open state back from alpha,
 * so no separate flag can disagree.
 */
#include "ui/framework/UIItem.h"

#include "engine/ui/FadeGroup.h"

namespace Zalt::Core {

void UIItem::OpenItem() {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = 1.0f;
    _canvasGroup->interactable = true;
}

void UIItem::CloseItem() {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = 0.0f;
    _canvasGroup->interactable = false;
}

// A missing group counts as hidden, while a half-faded alpha of 0.5 counts as shown.
bool IsFadeGroupShown(const Engine::FadeGroup* group) { return group && group->alpha > 0.0f; }

bool UIItem::IsItemOpen() const { return IsFadeGroupShown(_canvasGroup); }

} // namespace Zalt::Core
