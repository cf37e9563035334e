/*
 * Initialises a panel's items and switches its fade group between shown and hidden. The three
 * group values change together, so a hidden panel neither reacts nor blocks taps.
 */
#include "ui/framework/UIPanel.h"

#include "engine/ui/FadeGroup.h"

namespace Zalt::Core {

void UIPanel::InitializePanels() {
    for (UIItem* item : _uiItemList)
        if (item) item->InitializeUIItems();
    // A virtual call, so a derived panel's own ClosePanel runs here.
    ClosePanel();
}

void UIPanel::OpenPanel() {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = 1.0f;
    _canvasGroup->interactable = true;
    _canvasGroup->blocksRaycasts = true;
}

void UIPanel::ClosePanel() {
    if (!_canvasGroup) return;
    _canvasGroup->alpha = 0.0f;
    _canvasGroup->interactable = false;
    _canvasGroup->blocksRaycasts = false;
}

bool UIPanel::IsPanelOpen() const { return IsFadeGroupShown(_canvasGroup); }

} // namespace Zalt::Core
