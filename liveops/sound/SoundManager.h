#pragma once
#include "core/services/Service.h"
#include "liveops/sound/Sounds.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>

namespace Engine {
class AudioSource;
}

namespace Zalt::Core {

class RemoteConfigManager;

// The run's sounds: the weld sounds (a loop while welds follow each other at a low power value,
// single shots above it), the money pick-up sound and the gate deposit sound, whose pitch climbs
// while deposits follow each other within 3 s. Money and gate sounds play from the frame step,
// each at most once per tenth of a second however many ask. Nothing plays while the remote
// switch ("EnableSounds") or the player's setting (_isActive) is off.
class SoundManager : public Service {
public:
    ZALT_CLASS_NAME(SoundManager)

    static constexpr float cPendingInterval = 0.1f; // seconds between two money (or two gate) sounds
    static constexpr float cLoopRateLimit = 0.5f;   // rate below it: the weld loops; at or above: single shots
    static constexpr float cPitchRestart = 3.0f;    // seconds of quiet after which the deposit pitch restarts
    static constexpr float cPitchStep = 0.1f;       // added to the deposit pitch per deposit sound
    static constexpr float cPitchMin = 1.0f;
    static constexpr float cPitchMax = 3.5f;

    // Waits for the end of the frame, then takes the remote configuration.
    Engine::Routine Initialize() override;

    // The weld and stop sounds. rate is the character's in-run power value, 0.01 for the weld of
    // a final, 1 for Finish. Below 0.5 FailWeld and SuccessWeld start their loop (unless it is the
    // loop last started); at 0.5 or more they play a single shot. Empty and Finish stop the weld
    // sounds. Money and Gate are ignored here.
    void PlaySound(Sounds sound, float rate);
    // Registers a sound for the frame step: Gate makes audio the pending gate sound, Money the
    // pending money sound; other types are ignored. A newer registration replaces an older one.
    void PlayUpdate(Engine::AudioSource* audio, Sounds type);
    // The deposit sound as the pending gate sound, when both switches are on.
    void PlayDepositAudio();
    // Forgets the weld loop last started; every level start calls it.
    void SoundLevelInitialize();
    // The player's setting; off stops the weld sounds at once.
    void SetActivation(bool active);
    // Stops the four weld sources (the two loops and the two single shots); the deposit keeps on.
    void StopAllSounds();

    // Plain play and stop of each source.
    void SuccessAudioPlay();
    void SuccessAudioStop();
    void FailAudioPlay();
    void FailAudioStop();
    void SingleSuccessAudioPlay();
    void SingleSuccessAudioStop();
    void SingleFailAudioPlay();
    void SingleFailAudioStop();
    void DeopsitAudioPlay();
    void DepositAudioStop();

    // A feedback sound of the interface or the run (a button, coins coming in, a celebration):
    // the synthesised clip of that name (content/audio/sounds.json), fire and forget, when sound
    // is on. pitch = 1 plays it as made.
    void PlayEffect(std::string_view clipName, float pitch = 1.0f);

    bool _isActive = true; // = true; the player's sound setting

    // Editor data: the five sources with their clips, volumes and loop flags.
    Engine::AudioSource* _weldSuccessAudio = nullptr;   // loops while welds succeed
    Engine::AudioSource* _weldFailAudio = nullptr;      // loops while welds fail
    Engine::AudioSource* _singleSuccessAudio = nullptr; // one successful weld
    Engine::AudioSource* _singleFailAudio = nullptr;    // one failed weld
    Engine::AudioSource* _depositAudio = nullptr;       // money paid into a stat gate

    Sounds GameSound() const { return _gameSound; }
    uint64_t SoundsPlayed() const { return mSoundsPlayed; } // plays issued to active sources since start
    nlohmann::json DumpState() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override; // the pending sounds and the deposit pitch

private:
    // The remote switch; on while the remote configuration has not been taken yet.
    bool RemoteEnabled() const;
    bool Enabled() const { return RemoteEnabled() && _isActive; }
    void Play(Engine::AudioSource* source);
    static void Stop(Engine::AudioSource* source);

    Sounds _gameSound = Sounds::Empty; // the weld loop last started
    RemoteConfigManager* _remoConfigManager = nullptr;
    float _pitchTime = 0.0f; // seconds since the last gate sound
    Engine::AudioSource* _gateAudioSource = nullptr;  // pending gate sound
    Engine::AudioSource* _moneyAudioSource = nullptr; // pending money sound
    float _timeGate = 0.0f;  // seconds since the last gate sound
    float _timeMoney = 0.0f; // seconds since the last money sound
    uint64_t mSoundsPlayed = 0;
};

} // namespace Zalt::Core
