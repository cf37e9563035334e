#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class World;

// The clips of the game and the backend they play through. Every play is counted, in total and
// per clip name; the counts appear in the state dump under "audio". The default backend is a
// NullAudioBackend; the window runner replaces it with a real one.
class AudioSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Registers a clip under its name and returns it. The returned pointer stays valid for the
    // life of the system. A clip with a name already registered replaces the old samples in
    // place (same pointer); do that before it is played, as backends may cache the data.
    const AudioClip* AddClip(AudioClip clip);
    const AudioClip* FindClip(std::string_view name) const; // null when absent
    size_t ClipCount() const { return mClips.size(); }

    // Null restores the NullAudioBackend. Voices of the previous backend are forgotten.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *mBackend; }
    const AudioBackend& Backend() const { return *mBackend; }

    // Fire-and-forget or tracked playback. An unknown name logs an error and returns 0.
    AudioVoiceId Play(const AudioClip& clip, const AudioPlayDesc& desc = {});
    AudioVoiceId Play(std::string_view clipName, const AudioPlayDesc& desc = {});
    void Stop(AudioVoiceId voice);
    void SetVolume(AudioVoiceId voice, float volume);
    void SetPitch(AudioVoiceId voice, float pitch);
    bool IsPlaying(AudioVoiceId voice) const;

    void SetMasterVolume(float volume); // = 1; 0 mutes (plays are still issued and counted)
    float MasterVolume() const { return mMasterVolume; }

    uint64_t PlayCount() const { return mPlayCount; } // sounds played since start
    uint64_t PlayCount(std::string_view clipName) const;

private:
    [[maybe_unused]] World& mWorld;
    std::vector<std::unique_ptr<AudioClip>> mClips;
    std::map<std::string, AudioClip*, std::less<>> mClipsByName;
    std::map<std::string, uint64_t, std::less<>> mPlaysByClip;
    std::unique_ptr<AudioBackend> mBackend;
    AudioVoiceId mNextVoice = 1;
    uint64_t mPlayCount = 0;
    float mMasterVolume = 1.0f;
};

} // namespace Engine
