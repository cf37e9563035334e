#pragma once
#include "ui/framework/UIPanel.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/FadeGroup.h"

#include <string>

namespace Zalt::Core {

// Registers a panel type as a UIPanel (so the panel lists find it) with the fields every panel's
// data carry (its items and its fade group); chain the panel's own fields onto the result.
template <class T> Engine::ComponentBinder<T> RegisterPanel(Engine::ComponentRegistry& registry, std::string name) {
    auto binder = registry.Register<T>(std::move(name));
    binder.template Base<UIPanel>().Field("_uiItemList", &UIPanel::_uiItemList).Field("_canvasGroup", &UIPanel::_canvasGroup);
    return binder;
}

// The same for items: a UIItem, whose data carry its fade group.
template <class T> Engine::ComponentBinder<T> RegisterItem(Engine::ComponentRegistry& registry, std::string name) {
    auto binder = registry.Register<T>(std::move(name));
    binder.template Base<UIItem>().Field("_canvasGroup", &UIItem::_canvasGroup);
    return binder;
}

} // namespace Zalt::Core
