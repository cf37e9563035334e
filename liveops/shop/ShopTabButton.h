#pragma once
#include "engine/scene/Component.h"

#include <string>

namespace Zalt::Core {

class ShopPanel;

// A tab button of the shop: a tap opens the tab named in the data ("Skin", "Welder", "Charm").
class ShopTabButton : public Engine::Component {
public:
    ShopPanel* _shopPanel = nullptr; // editor data
    std::string shopTab;             // editor data

protected:
    void Awake() override;
};

} // namespace Zalt::Core
