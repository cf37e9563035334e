#pragma once
#include "engine/scene/Component.h"
#include "gameplay/weld/WeldBallType.h"

namespace Zalt::Core {

// Marks a showcase object on the shop's platform with the material it shows; the shop lists
// these objects and shows the one of the selected skin.
class SkinShopPlatformItem : public Engine::Component {
public:
    ::Zalt::Core::WeldBallType WeldBallType = ::Zalt::Core::WeldBallType::Normal; // editor data
};

// Turns a showcase object slowly about its vertical axis while it is shown.
class ShopShowcaseSpin : public Engine::Component {
public:
    float degreesPerSecond = 40.0f; // editor data

protected:
    void Update() override;
};

} // namespace Zalt::Core
