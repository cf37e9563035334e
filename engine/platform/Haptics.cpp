/*
 * Gates vibration pulses by the enabled flag, records each one let through and forwards it to a
 * replaceable backend, falling back to one that writes the kind's name to the debug log.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <iterator>

namespace Engine {
namespace {

class LogHapticsBackend final : public HapticsBackend {
public:
    void Pulse(HapticKind kind) override {
        // Into a kept buffer: a weld pulses many times a second, and a new line each time allocates.
        mLine.clear();
        fmt::format_to(std::back_inserter(mLine), "haptic pulse: {}", HapticKindName(kind));
        // The buffer has no terminating zero, so the view takes its length from size().
        Log::Write(Log::Level::Debug, std::string_view(mLine.data(), mLine.size()));
    }

private:
    fmt::memory_buffer mLine;
};

} // namespace

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
    case HapticKind::Selection: return "Selection";
    case HapticKind::Success: return "Success";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Failure: return "Failure";
    case HapticKind::LightImpact: return "LightImpact";
    case HapticKind::MediumImpact: return "MediumImpact";
    case HapticKind::HeavyImpact: return "HeavyImpact";
    case HapticKind::RigidImpact: return "RigidImpact";
    case HapticKind::SoftImpact: return "SoftImpact";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no default
    // label, compilers can warn when a new kind lacks a case.
    return "Unknown";
}

Haptics::Haptics() : mBackend(std::make_unique<LogHapticsBackend>()) {}
Haptics::~Haptics() = default;

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    // Assignment destroys the previous backend, and the pointer stays non-null, which lets Pulse
    // call through it unchecked.
    mBackend = backend ? std::move(backend) : std::make_unique<LogHapticsBackend>();
}

void Haptics::Pulse(HapticKind kind) {
    if (!mEnabled) return;
    ++mPulseCount;
    mLastKind = kind;
    mBackend->Pulse(kind);
}

} // namespace Engine
