/*
 * Sizes the banner area from the screen density, either a second after Start or at once through
 * Set; both ways end in BannerActive.
 */
#include "liveops/ads/BannerCanvas.h"

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

#include <cmath>

namespace Zalt::Core {

void BannerCanvas::Start() { StartRoutine(ShowAfterDelay()); }

Engine::Routine BannerCanvas::ShowAfterDelay() {
    if (_banner) _banner->SetEnabled(true);
    co_await _waitOneSecond;
    BannerActive();
}

void BannerCanvas::Set() {
    if (_banner) _banner->SetEnabled(true);
    BannerActive();
}

void BannerCanvas::BannerActive() {
    GetGameObject().SetActive(true);
    if (_rectTransform) _rectTransform->size.y = CalculateBannerHeightAndroid();
}

float BannerCanvas::BannerHeightForDpi(float dpi) {
    const float height = dpi / DEFAULT_DPI * BANNER_SIZE_DPI;
    // Halves go to the even neighbour.
    const float floor = std::floor(height);
    // An exact half is settled by the parity of the lower number: 200 dpi gives 187.5 and becomes
    // 188, while 120 dpi gives 112.5 and becomes 112.
    const float fraction = height - floor;
    if (fraction > 0.5f) return floor + 1.0f;
    if (fraction < 0.5f) return floor;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

float BannerCanvas::CalculateBannerHeightAndroid() const { return BannerHeightForDpi(GetWorld().GetInput().Dpi()); }

// The height is already a whole number, so the cast drops no fraction.
int BannerCanvas::CalculateBannerHeightIos() const { return static_cast<int>(CalculateBannerHeightAndroid()); }

} // namespace Zalt::Core
