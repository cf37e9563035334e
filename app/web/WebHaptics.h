#pragma once
#include "engine/platform/Haptics.h"

namespace WeldRun {

// Haptic pulses as navigator.vibrate patterns, on browsers that have it (Android's); elsewhere
// (iOS Safari, desktops) a pulse does nothing. Browsers ignore vibration before the first tap.
class WebHapticsBackend final : public Engine::HapticsBackend {
public:
    // Null when the browser cannot vibrate.
    static std::unique_ptr<WebHapticsBackend> Open();
    void Pulse(Engine::HapticKind kind) override;
};

} // namespace WeldRun
