#pragma once
#include "ui/framework/UIItem.h"

#include <vector>

namespace Zalt::Core {

// Base of every screen. A panel is never destroyed or deactivated to hide it: its fade group's
// alpha, interactivity and tap blocking switch together.
class UIPanel : public Engine::Component {
public:
    // Initialises every item, then closes the panel, so every panel starts hidden.
    virtual void InitializePanels();
    virtual void OpenPanel();
    virtual void ClosePanel();
    bool IsPanelOpen() const;

    template <class T> T* FindItem() const {
        for (UIItem* item : _uiItemList)
            if (auto* typed = dynamic_cast<T*>(item)) return typed;
        return nullptr;
    }

    std::vector<UIItem*> _uiItemList;          // editor data
    Engine::FadeGroup* _canvasGroup = nullptr; // editor data
};

} // namespace Zalt::Core
