#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace Zalt::Core {

class ShopPanel;

// A tab button of the shop: a tap opens the tab named in the data ("Skin", "Welder", "Charm"),
// and the button of the open tab takes its selected colour.
class ShopTabButton : public Engine::Component {
public:
    void SetSelected(bool selected);

    // Editor data.
    ShopPanel* _shopPanel = nullptr;
    std::string shopTab;
    Engine::Vec4 normalColor{0.22f, 0.27f, 0.4f, 1.0f};
    Engine::Vec4 selectedColor{0.3f, 0.55f, 1.0f, 1.0f};

protected:
    void Awake() override;
};

} // namespace Zalt::Core
