#pragma once
#include "engine/core/Math.h"
#include "liveops/offers/OfferTypes.h"

#include <memory>
#include <string>

namespace Engine {
class AnimatorController;
}

namespace Zalt::Core {

// The picture and prize animation of one weld-ball material offered as a main prize.
struct OfferDataSet {
    std::string MainSprite;                                               // sprite name
    std::shared_ptr<const Engine::AnimatorController> AnimatorController; // none: keep the panel's
    MainOfferType OfferType = MainOfferType::Normal;
    Engine::Vec4 Color{1.0f}; // tint of the picture
    std::string DisplayName;  // the prize's caption on the panel; empty keeps the panel's own
};

// The picture of one stat offered for free.
struct MiniOfferDataSet {
    ::Zalt::Core::MiniOfferType MiniOfferType = ::Zalt::Core::MiniOfferType::WeldRate;
    std::string MiniOfferSprite; // sprite name
    Engine::Vec4 Color{1.0f};    // tint of the picture
};

// The picture of a welder offered six machines above the current one.
struct BetterWelderDataSet {
    ::Zalt::Core::WelderType WelderType = ::Zalt::Core::WelderType::Empty;
    std::string WelderSprite; // sprite name
    Engine::Vec4 Color{1.0f}; // tint of the picture
};

// The picture of a rare welder offered in its special skin.
struct RareWelderDataSet {
    ::Zalt::Core::WelderType WelderType = ::Zalt::Core::WelderType::Empty;
    std::string WelderSprite; // sprite name
    Engine::Vec4 Color{1.0f}; // tint of the picture
};

} // namespace Zalt::Core
