#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "publisher/VQAdvertisementManager.h"

namespace Engine {
class Image;
class UIRect;
} // namespace Engine

namespace Zalt::Core {

// Reserves room for the banner in the layout: on its first frame it enables the banner image,
// waits a second, then shows itself at the banner's height along the screen's bottom edge,
// keeping its width, and from then on keeps the UI's canvas clear of that band, so every panel
// lays out above the banner. The height is the banner's physical size (screen density / 160 ×
// 50 pixels, rounded half to even), the same as the ads wrapper's banner, followed every frame.
class BannerCanvas : public Engine::Component {
public:
    static constexpr float DEFAULT_DPI = Pelinor::VQAdvertisementManager::cDefaultDpi;
    static constexpr float BANNER_SIZE_DPI = Pelinor::VQAdvertisementManager::cBannerHeightDp; // pixels at DEFAULT_DPI

    // Sizes and shows the banner area at once.
    void Set();
    void BannerActive();
    // The banner height in canvas units on the screen of this frame: 320 dpi gives 100 pixels,
    // 440 dpi 138 (137.5 to the even neighbour), divided by the canvas scale.
    float CalculateBannerHeightAndroid() const;
    int CalculateBannerHeightIos() const;
    // The banner's height in screen pixels for a given density.
    static float BannerHeightForDpi(float dpi);

    // Editor data.
    Engine::UIRect* _rectTransform = nullptr; // its own rectangle
    Engine::Image* _banner = nullptr;
    Engine::UIRect* _whiteArea = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine ShowAfterDelay();
    void ReserveBand();

    Engine::WaitForSeconds _waitOneSecond{1.0f};
    bool _shown = false;
};

} // namespace Zalt::Core
