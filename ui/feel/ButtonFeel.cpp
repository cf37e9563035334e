/*
 * Listens to the UI system as its button observer and turns presses and releases into tweens of
 * the button's pressScale. Both handlers first kill the tween keyed on that field's address, so a
 * quick release never competes with an unfinished press. The sound and haptic services are looked
 * up at the first click and kept.
 */
#include "ui/feel/ButtonFeel.h"

#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"

namespace Zalt::Core {

void ButtonFeel::Awake() { GetWorld().UI().SetButtonObserver(this); }

void ButtonFeel::OnDestroy() {
    // Clears the slot only while it still holds this object, so an observer that took over later
    // stays registered.
    if (GetWorld().UI().GetButtonObserver() == this) GetWorld().UI().SetButtonObserver(nullptr);
}

void ButtonFeel::TakeServices() {
    if (_soundManager) return;
    const MainServices& services = Services(*this);
    _soundManager = &services.Sound;
    _hapticManager = &services.Haptics;
}

void ButtonFeel::OnButtonPressed(Engine::Button& button) {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.Kill(&button.pressScale);
    tweens.Value(button.pressScale, cPressedScale, cPressTime).SetTarget(&button.pressScale, &button.GetGameObject());
}

void ButtonFeel::OnButtonReleased(Engine::Button& button, bool clicked) {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    tweens.Kill(&button.pressScale);
    // A scripted tap presses and lets go at once: it still dips before it springs back.
    if (button.pressScale > cPressedScale + 0.01f && clicked) button.pressScale = cPressedScale;
    tweens.Value(button.pressScale, 1.0f, cReleaseTime)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(&button.pressScale, &button.GetGameObject());
    // A release that is no click still springs back, but silently.
    if (!clicked) return;
    TakeServices();
    _soundManager->PlayEffect(_tapSound);
    _hapticManager->CallHaptic(HapticTypes::LightImpact);
}

} // namespace Zalt::Core
