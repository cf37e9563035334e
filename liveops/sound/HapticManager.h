#pragma once
#include "core/services/Service.h"
#include "liveops/sound/HapticTypes.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace Zalt::Core {

class RemoteConfigManager;

// Short haptic pulses, at most one per tenth of a second: the frame step reopens the window
// every 0.1 s, and the first request in a window passes at once. Nothing passes while the remote
// switch ("AndroidHapticOptions", on every platform) or the player's setting (_active) is off.
// Pulses go to the world's haptics (a device rumble where the runner installs one, otherwise a
// logged and counted pulse).
class HapticManager : public Service {
public:
    ZALT_CLASS_NAME(HapticManager)

    static constexpr float cWindow = 0.1f; // seconds

    // Takes the remote configuration, then waits for the end of the frame.
    Engine::Routine Initialize() override;

    // One pulse of the given kind, if the window is open and both switches are on.
    void CallHaptic(HapticTypes type);
    void SetActivation(bool active) { _active = active; }

    bool _active = true; // = true; the player's haptic setting

    uint64_t PulseCount() const { return mPulses; } // pulses let through since start
    bool WindowOpen() const { return _check; }
    nlohmann::json DumpState() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override; // the haptic window

private:
    // The remote switch; on while the remote configuration has not been taken yet.
    bool RemoteEnabled() const;

    RemoteConfigManager* _remoteConfigManager = nullptr;
    float _rate = cWindow; // seconds since the window last opened
    bool _check = true;    // a pulse may pass in the current window
    uint64_t mPulses = 0;
    HapticTypes mLastType = HapticTypes::None;
};

} // namespace Zalt::Core
