/*
 * Turns each haptic kind into a rumble of fixed strength and length and plays it on the one SDL
 * device that Open found and the backend owns until it is destroyed.
 */
#include "app/window/SdlHapticsBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace WeldRun {
namespace {

struct Rumble {
    float strength; // 0..1
    Uint32 milliseconds;
};

Rumble RumbleFor(Engine::HapticKind kind) {
    switch (kind) {
    case Engine::HapticKind::Selection: return {0.2f, 15};
    case Engine::HapticKind::LightImpact: return {0.3f, 20};
    case Engine::HapticKind::SoftImpact: return {0.35f, 25};
    case Engine::HapticKind::MediumImpact: return {0.55f, 30};
    case Engine::HapticKind::RigidImpact: return {0.7f, 25};
    case Engine::HapticKind::HeavyImpact: return {0.85f, 40};
    case Engine::HapticKind::Success: return {0.5f, 60};
    case Engine::HapticKind::Warning: return {0.7f, 80};
    case Engine::HapticKind::Failure: return {0.9f, 120};
    }
    // Reached only by a value that none of the cases names; it gets a middling pulse.
    return {0.5f, 30};
}

} // namespace

std::unique_ptr<SdlHapticsBackend> SdlHapticsBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        // A device that cannot be opened is skipped, and one that opens but cannot rumble is
        // closed again before the next is tried.
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            Engine::Log::Info("haptics: rumble on '{}'", SDL_HapticName(i) ? SDL_HapticName(i) : "device");
            return std::unique_ptr<SdlHapticsBackend>(new SdlHapticsBackend(device));
        }
        SDL_HapticClose(device);
    }
    // Balances the SDL_InitSubSystem above; on success the destructor does this instead.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

SdlHapticsBackend::~SdlHapticsBackend() {
    // The device must be closed while the haptic subsystem is still running.
    SDL_HapticClose(mDevice);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHapticsBackend::Pulse(Engine::HapticKind kind) {
    // Failure, for example, plays at 0.9 strength for 120 ms.
    const Rumble rumble = RumbleFor(kind);
    SDL_HapticRumblePlay(mDevice, rumble.strength, rumble.milliseconds);
}

} // namespace WeldRun
