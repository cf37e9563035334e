/*
 * Keeps a strip at the bottom of the screen free for the banner. Start, after its delay, or Set
 * leads to BannerActive, which raises _shown; from then on Update repeats ReserveBand, so the band
 * and the rectangle follow the current density and canvas scale.
 */
#include "liveops/ads/BannerCanvas.h"

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"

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
    _shown = true;
    ReserveBand();
}

// The screen may turn or change size, and the window move to a screen of another density.
void BannerCanvas::Update() {
    if (_shown) ReserveBand();
}

void BannerCanvas::ReserveBand() {
    Engine::UISystem& ui = GetWorld().UI();
    ui.SetBottomBand(BannerHeightForDpi(GetWorld().GetInput().Dpi()));
    // The band above is in screen pixels, the rectangle in canvas units: at 320 dpi and a canvas
    // scale of 2 the band is 100 and this height 50.
    if (_rectTransform) _rectTransform->size.y = CalculateBannerHeightAndroid();
}

float BannerCanvas::BannerHeightForDpi(float dpi) { return Pelinor::VQAdvertisementManager::BannerHeightPixels(dpi); }

float BannerCanvas::CalculateBannerHeightAndroid() const {
    return BannerHeightForDpi(GetWorld().GetInput().Dpi()) / GetWorld().UI().CanvasScale();
}

// The cast drops the fraction: 100 pixels at a canvas scale of 3 give 33.33, returned as 33.
int BannerCanvas::CalculateBannerHeightIos() const { return static_cast<int>(CalculateBannerHeightAndroid()); }

} // namespace Zalt::Core
