#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

namespace Engine {

enum class HapticKind { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact };

std::string_view HapticKindName(HapticKind kind); // "Selection", "Success", ...

// Where pulses go on a device. The default one writes "haptic pulse: <kind>" to the log.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Pulse(HapticKind kind) = 0;
};

// Vibration feedback. Every pulse is counted and passed to the backend; while disabled (the
// player's vibration setting) pulses are dropped and not counted.
class Haptics {
public:
    Haptics();
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    void Pulse(HapticKind kind);

    // Null restores the logging backend.
    void SetBackend(std::unique_ptr<HapticsBackend> backend);
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool Enabled() const { return mEnabled; } // = true

    size_t PulseCount() const { return mPulseCount; }
    bool HasPulsed() const { return mPulseCount > 0; }
    HapticKind LastKind() const { return mLastKind; } // Selection until the first pulse

private:
    std::unique_ptr<HapticsBackend> mBackend;
    size_t mPulseCount = 0;
    HapticKind mLastKind = HapticKind::Selection;
    bool mEnabled = true;
};

} // namespace Engine
