/*
 * Connects a tab button to the shop panel: a tap passes the button's tab text to OpenTab, and the
 * panel calls back through SetSelected to colour it.
 */
#include "liveops/shop/ShopTabButton.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "liveops/shop/ShopPanel.h"

namespace Zalt::Core {

void ShopTabButton::Awake() {
    auto* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button || !_shopPanel) {
        Engine::Log::Error("ShopTabButton on '{}': needs a Button and a _shopPanel", GetGameObject().Name());
        return;
    }
    // The listener holds copies of the pointer and the text, so changing shopTab after Awake does
    // not redirect the tap.
    ShopPanel* panel = _shopPanel;
    const std::string tab = shopTab;
    button->AddListener([panel, tab] { panel->OpenTab(tab); });
}

void ShopTabButton::SetSelected(bool selected) {
    if (auto* image = GetGameObject().GetComponent<Engine::Image>())
        image->color = selected ? selectedColor : normalColor;
}

} // namespace Zalt::Core
