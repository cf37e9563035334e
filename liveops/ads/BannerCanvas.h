#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class UIRect;
} // namespace Engine

namespace Zalt::Core {

// Reserves room for the banner in the layout: on its first frame it enables the banner image,
// waits a second, then shows itself at the banner's height (screen density / 160 × 150 units,
// rounded half to even), keeping its width.
class BannerCanvas : public Engine::Component {
public:
    static constexpr float DEFAULT_DPI = 160.0f;
    static constexpr float BANNER_SIZE_DPI = 150.0f;

    // Sizes and shows the banner area at once.
    void Set();
    void BannerActive();
    // The banner height, canvas units, used on every platform: 320 dpi gives 300, 440 dpi 412.
    float CalculateBannerHeightAndroid() const;
    int CalculateBannerHeightIos() const;
    // The same rule for a given density.
    static float BannerHeightForDpi(float dpi);

    // Editor data.
    Engine::UIRect* _rectTransform = nullptr; // its own rectangle
    Engine::Image* _banner = nullptr;
    Engine::UIRect* _whiteArea = nullptr;

protected:
    void Start() override;

private:
    Engine::Routine ShowAfterDelay();

    Engine::WaitForSeconds _waitOneSecond{1.0f};
};

} // namespace Zalt::Core
