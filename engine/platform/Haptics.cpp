#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

namespace Engine {
namespace {

class LogHapticsBackend final : public HapticsBackend {
public:
    void Pulse(HapticKind kind) override { Log::Debug("haptic pulse: {}", HapticKindName(kind)); }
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
    return "Unknown";
}

Haptics::Haptics() : mBackend(std::make_unique<LogHapticsBackend>()) {}
Haptics::~Haptics() = default;

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<LogHapticsBackend>();
}

void Haptics::Pulse(HapticKind kind) {
    if (!mEnabled) return;
    ++mPulseCount;
    mLastKind = kind;
    mBackend->Pulse(kind);
}

} // namespace Engine
