/*
 * Plays the run's sounds along two paths. PlaySound acts at once: it stops the weld sources and
 * starts a loop or a single shot, depending on the rate. PlayUpdate and PlayDepositAudio only note
 * a source, which Update plays once its interval has passed and then forgets. _gameSound remembers
 * the loop last started, so that repeated welds don't restart it, and SoundLevelInitialize has to
 * clear it between levels.
 */
#include "liveops/sound/SoundManager.h"

#include "core/services/MainServices.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Zalt::Core {

const char* SoundsName(Sounds sound) {
    switch (sound) {
    case Sounds::Empty: return "Empty";
    case Sounds::FailWeld: return "FailWeld";
    case Sounds::SuccessWeld: return "SuccessWeld";
    case Sounds::Money: return "Money";
    case Sounds::Gate: return "Gate";
    case Sounds::Finish: return "Finish";
    }
    return "Unknown";
}

void SoundManager::Awake() {
    Service::Awake();
    GetWorld().Dump().AddSection("sound", [this] { return DumpState(); });
}

// The section's callback holds this object, so it has to go before the object does.
void SoundManager::OnDestroy() { GetWorld().Dump().RemoveSection("sound"); }

Engine::Routine SoundManager::Initialize() {
    co_await _waitForEndOfFrame;
    // Until this line has run the pointer is null and RemoteEnabled answers true, so sounds asked
    // for during the wait still pass.
    _remoConfigManager = &Services(*this).RemoteConfig;
}

bool SoundManager::RemoteEnabled() const { return !_remoConfigManager || _remoConfigManager->GetEnableSounds(); }

void SoundManager::Play(Engine::AudioSource* source) {
    // An unset or inactive source is skipped and does not count as played.
    if (!source || !source->IsActiveAndEnabled()) return;
    source->Play();
    ++mSoundsPlayed;
}

void SoundManager::PlayEffect(std::string_view clipName, float pitch) {
    if (!Enabled()) return;
    Engine::AudioPlayDesc desc;
    desc.pitch = pitch;
    GetWorld().Audio().Play(clipName, desc);
    ++mSoundsPlayed;
}

void SoundManager::Stop(Engine::AudioSource* source) {
    if (source) source->Stop();
}

void SoundManager::PlaySound(Sounds sound, float rate) {
    if (!Enabled()) return;
    if (rate < cLoopRateLimit) {
        switch (sound) {
        case Sounds::Empty:
        case Sounds::Finish: StopAllSounds(); break;
        case Sounds::FailWeld:
            // Further welds of the same kind must not cut and restart the running loop; a change
            // of kind gets past this check.
            if (_gameSound == Sounds::FailWeld) break;
            _gameSound = Sounds::FailWeld;
            StopAllSounds();
            Play(_weldFailAudio);
            break;
        case Sounds::SuccessWeld:
            if (_gameSound == Sounds::SuccessWeld) break;
            _gameSound = Sounds::SuccessWeld;
            StopAllSounds();
            Play(_weldSuccessAudio);
            break;
        case Sounds::Money:
        case Sounds::Gate: break;
        }
        return;
    }
    switch (sound) {
    case Sounds::Empty:
    case Sounds::Finish: StopAllSounds(); break;
    case Sounds::FailWeld:
        // Single shots keep no memory: each one stops the running weld sound and plays. A rate of
        // exactly 0.5 already lands here.
        StopAllSounds();
        Play(_singleFailAudio);
        break;
    case Sounds::SuccessWeld:
        StopAllSounds();
        Play(_singleSuccessAudio);
        break;
    case Sounds::Money:
    case Sounds::Gate: break;
    }
}

void SoundManager::PlayUpdate(Engine::AudioSource* audio, Sounds type) {
    if (type == Sounds::Gate)
        _gateAudioSource = audio;
    else if (type == Sounds::Money)
        _moneyAudioSource = audio;
}

void SoundManager::PlayDepositAudio() {
    // Uses the pending slot instead of Play, so many deposits within one interval give one sound.
    if (Enabled()) _gateAudioSource = _depositAudio;
}

void SoundManager::Update() {
    if (!Enabled()) return;
    const float deltaTime = GetWorld().GetClock().DeltaTime();
    _timeGate += deltaTime;
    _timeMoney += deltaTime;
    _pitchTime += deltaTime;

    // The timer also runs while nothing is pending, so after a quiet spell a gate sound plays on
    // the next frame step, and only quick followers wait.
    if (_timeGate > cPendingInterval && _gateAudioSource) {
        _timeGate = 0.0f;
        Engine::AudioSource* gate = _gateAudioSource;
        Play(gate);
        if (_pitchTime > cPitchRestart) gate->SetPitch(cPitchMin);
        // Each gate sound raises the pitch one step. After more than 3 s of quiet it goes back to
        // 1.0 and becomes 1.1 here, then 1.2, 1.3 and so on up to 3.5.
        gate->SetPitch(std::clamp(gate->pitch + cPitchStep, cPitchMin, cPitchMax));
        _pitchTime = 0.0f;
        _gateAudioSource = nullptr;
    }
    if (_timeMoney > cPendingInterval && _moneyAudioSource) {
        _timeMoney = 0.0f;
        Play(_moneyAudioSource);
        _moneyAudioSource = nullptr;
    }
}

// Without this, a level whose first weld is of the same kind as the last loop of the level before
// would not start its loop.
void SoundManager::SoundLevelInitialize() { _gameSound = Sounds::Empty; }

void SoundManager::SetActivation(bool active) {
    _isActive = active;
    // The loops must be stopped here, because PlaySound ignores even Empty and Finish while sound
    // is off.
    if (!active) StopAllSounds();
}

void SoundManager::StopAllSounds() {
    Stop(_weldSuccessAudio);
    Stop(_weldFailAudio);
    Stop(_singleSuccessAudio);
    Stop(_singleFailAudio);
}

void SoundManager::SuccessAudioPlay() { Play(_weldSuccessAudio); }
void SoundManager::SuccessAudioStop() { Stop(_weldSuccessAudio); }
void SoundManager::FailAudioPlay() { Play(_weldFailAudio); }
void SoundManager::FailAudioStop() { Stop(_weldFailAudio); }
void SoundManager::SingleSuccessAudioPlay() { Play(_singleSuccessAudio); }
void SoundManager::SingleSuccessAudioStop() { Stop(_singleSuccessAudio); }
void SoundManager::SingleFailAudioPlay() { Play(_singleFailAudio); }
void SoundManager::SingleFailAudioStop() { Stop(_singleFailAudio); }
void SoundManager::DeopsitAudioPlay() { Play(_depositAudio); }
void SoundManager::DepositAudioStop() { Stop(_depositAudio); }

nlohmann::json SoundManager::DumpState() const {
    return {{"played", mSoundsPlayed},
            {"isActive", _isActive},
            {"remoteEnabled", RemoteEnabled()},
            {"gameSound", SoundsName(_gameSound)},
            {"depositPitch", _depositAudio ? _depositAudio->pitch : 0.0f}};
}

} // namespace Zalt::Core
