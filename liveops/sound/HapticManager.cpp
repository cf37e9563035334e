/*
 * Lets short haptic pulses through at a limited pace. Initialize fetches the remote configuration;
 * from then on CallHaptic asks its switch, the player's setting and the window flag before it
 * hands a pulse to the engine. Update is the other half: it alone reopens the window that
 * CallHaptic shuts, so without the frame step one pulse would pass and no more.
 */
#include "liveops/sound/HapticManager.h"

#include "core/services/MainServices.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "engine/World.h"
#include "engine/platform/Haptics.h"

#include <nlohmann/json.hpp>

namespace Zalt::Core {

// Compares the two ends of the range that CallHaptic casts by number.
static_assert(static_cast<int>(Engine::HapticKind::Selection) == static_cast<int>(HapticTypes::Selection) &&
                  static_cast<int>(Engine::HapticKind::HeavyImpact) == static_cast<int>(HapticTypes::HeavyImpact),
              "the game's haptic kinds keep the engine's numbers");

const char* HapticTypesName(HapticTypes type) {
    switch (type) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    case HapticTypes::None: return "None";
    }
    return "Unknown";
}

void HapticManager::Awake() {
    Service::Awake();
    GetWorld().Dump().AddSection("haptics", [this] { return DumpState(); });
}

void HapticManager::OnDestroy() { GetWorld().Dump().RemoveSection("haptics"); }

Engine::Routine HapticManager::Initialize() {
    _remoteConfigManager = &Services(*this).RemoteConfig;
    co_await _waitForEndOfFrame;
}

bool HapticManager::RemoteEnabled() const {
    return !_remoteConfigManager || _remoteConfigManager->GetAndroidHaptic();
}

void HapticManager::CallHaptic(HapticTypes type) {
    if (!RemoteEnabled() || !_check || !_active) return;
    // The window shuts before the kind is looked at, so a None request uses it up too.
    _check = false;
    if (type == HapticTypes::None) return;
    // The first seven kinds have the same numbers in the engine's haptics.
    GetWorld().GetHaptics().Pulse(static_cast<Engine::HapticKind>(static_cast<int>(type)));
    ++mPulses;
    mLastType = type;
}

void HapticManager::Update() {
    _rate += GetWorld().GetClock().DeltaTime();
    // Counting from zero with frames of 0.03 s, the window reopens on the fourth, at 0.12 s; the
    // excess is dropped, not carried over.
    if (_rate > cWindow) {
        _rate = 0.0f;
        _check = true;
    }
}

nlohmann::json HapticManager::DumpState() const {
    return {{"pulses", mPulses},
            {"active", _active},
            {"remoteEnabled", RemoteEnabled()},
            {"lastType", HapticTypesName(mLastType)}};
}

} // namespace Zalt::Core
