/*
 * Maps each kind of haptic pulse to a short vibration pattern and passes it to the browser. Open
 * checks for the vibrate function first and returns null without it, so Pulse can call it
 * directly.
 */
#include "app/web/WebHaptics.h"

#include <emscripten/emscripten.h>

namespace WeldRun {
namespace {

// Vibration patterns in milliseconds (on, off, on...), from a tick to a triple buzz.
struct Pattern {
    // A single buzz has `off` and `on2` at 0; Pulse tells the two forms apart by `off`.
    int on1, off, on2;
};

Pattern PatternOf(Engine::HapticKind kind) {
    using Engine::HapticKind;
    switch (kind) {
    case HapticKind::Selection: return {8, 0, 0};
    case HapticKind::LightImpact: return {12, 0, 0};
    case HapticKind::SoftImpact: return {15, 0, 0};
    case HapticKind::RigidImpact: return {20, 0, 0};
    case HapticKind::MediumImpact: return {25, 0, 0};
    case HapticKind::HeavyImpact: return {40, 0, 0};
    case HapticKind::Success: return {20, 60, 30};
    case HapticKind::Warning: return {35, 80, 35};
    case HapticKind::Failure: return {60, 60, 60};
    }
    // Reached only by a value outside the listed kinds.
    return {10, 0, 0};
}

} // namespace

std::unique_ptr<WebHapticsBackend> WebHapticsBackend::Open() {
    const int canVibrate = EM_ASM_INT({ return typeof navigator !== 'undefined' && 'vibrate' in navigator ? 1 : 0; });
    if (!canVibrate) return nullptr;
    return std::make_unique<WebHapticsBackend>();
}

void WebHapticsBackend::Pulse(Engine::HapticKind kind) {
    const Pattern pattern = PatternOf(kind);
    EM_ASM(
        {
            try {
                // Success is sent as [20, 60, 30], Selection as the plain number 8. An exception
                // from the browser is dropped, so a failed pulse does not disturb the game.
                navigator.vibrate($1 > 0 ? [ $0, $1, $2 ] : $0);
            } catch (e) {
            }
        },
        pattern.on1, pattern.off, pattern.on2);
}

} // namespace WeldRun
