#pragma once
#include "engine/platform/Haptics.h"

#include <memory>

struct _SDL_Haptic;

namespace WeldRun {

// Haptic pulses as rumbles on the first haptic device SDL finds (a game pad or a phone's motor).
class SdlHapticsBackend : public Engine::HapticsBackend {
public:
    // The backend, or null when SDL finds no device that can rumble.
    static std::unique_ptr<SdlHapticsBackend> Open();
    ~SdlHapticsBackend() override;

    void Pulse(Engine::HapticKind kind) override;

private:
    explicit SdlHapticsBackend(_SDL_Haptic* device) : mDevice(device) {}
    _SDL_Haptic* mDevice;
};

} // namespace WeldRun
