#pragma once
#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

class Clock;

// The backend of headless runs and tests: plays nothing, records every play and stop, and
// reports a voice as playing for the clip's length ÷ pitch of unscaled game time (audio is not
// slowed by the time scale), or until stopped when it loops.
class NullAudioBackend final : public AudioBackend {
public:
    enum class Action { Play, Stop };
    struct Record {
        Action action = Action::Play;
        AudioVoiceId voice = 0;
        std::string clip;   // clip name
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double time = 0.0;  // unscaled game time of the call, seconds
    };
    // Records kept at most; later calls are still counted but not recorded.
    static constexpr size_t cMaxRecords = 4096;

    // The record list is made at its full size at once, so recording never reallocates in play.
    explicit NullAudioBackend(const Clock& clock) : mClock(clock) { mRecords.reserve(cMaxRecords); }

    void Play(AudioVoiceId voice, const AudioClip& clip, const AudioPlayDesc& desc) override;
    void Stop(AudioVoiceId voice) override; // recorded only when the voice was still playing
    void SetVolume(AudioVoiceId voice, float volume) override;
    void SetPitch(AudioVoiceId voice, float pitch) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    void SetMasterVolume(float volume) override { mMasterVolume = volume; }

    const std::vector<Record>& Records() const { return mRecords; }
    size_t PlayCount() const { return mPlayCount; }
    size_t StopCount() const { return mStopCount; }
    size_t PlayingCount() const; // voices playing now
    float MasterVolume() const { return mMasterVolume; }
    float VoicePitch(AudioVoiceId voice) const;  // 0 when unknown
    float VoiceVolume(AudioVoiceId voice) const; // 0 when unknown
    void ClearRecords() { mRecords.clear(); }

private:
    struct Voice {
        AudioVoiceId id = 0;
        const AudioClip* clip = nullptr;
        double since = 0.0;    // time of the last play or pitch change
        double position = 0.0; // seconds into the clip at `since`
        float pitch = 1.0f;
        float volume = 1.0f;
        bool loop = false;
    };
    const Voice* Find(AudioVoiceId voice) const;
    Voice* Find(AudioVoiceId voice);
    bool Playing(const Voice& voice) const;
    void Note(Action action, const Voice& voice);

    const Clock& mClock;
    std::vector<Voice> mVoices;
    std::vector<Record> mRecords;
    size_t mPlayCount = 0;
    size_t mStopCount = 0;
    float mMasterVolume = 1.0f;
};

} // namespace Engine
