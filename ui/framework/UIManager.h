/*
 * Gives access to panels and their items by class. The templates build on each other: a panel is
 * looked up first, then an item inside it, then the open or close call is made. A miss at any
 * stage ends quietly, so callers get nullptr or no effect.
 */
#pragma once
#include "core/services/Service.h"
#include "ui/framework/UIPanel.h"

#include <vector>

namespace Zalt::Core {

// Every panel of the game, found by class (first match in list order).
class UIManager : public Service {
public:
    ZALT_CLASS_NAME(UIManager)

    Engine::Routine Initialize() override;
    void InitializeUI();

    // dynamic_cast also accepts classes derived from T and yields nullptr for an empty list slot,
    // so gaps are skipped.
    template <class T> T* FindPanel() const {
        for (UIPanel* panel : _panelList)
            if (auto* typed = dynamic_cast<T*>(panel)) return typed;
        return nullptr;
    }
    template <class T, class K> K* FindItem() const {
        T* panel = FindPanel<T>();
        return panel ? panel->template FindItem<K>() : nullptr;
    }
    template <class T> void OpenPanel() const {
        if (T* panel = FindPanel<T>()) panel->OpenPanel();
    }
    template <class T> void ClosePanel() const {
        if (T* panel = FindPanel<T>()) panel->ClosePanel();
    }
    template <class T, class K> void OpenUIItem() const {
        if (K* item = FindItem<T, K>()) item->OpenItem();
    }
    template <class T, class K> void CloseUIItem() const {
        if (K* item = FindItem<T, K>()) item->CloseItem();
    }

    std::vector<UIPanel*> _panelList; // editor data

protected:
    void Awake() override;
};

} // namespace Zalt::Core
