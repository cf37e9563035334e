#pragma once
#include "engine/audio/AudioBackend.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace WeldRun {

// The engine's sounds on OpenAL: each clip is uploaded once, at its first play, as a 16-bit
// mono buffer; voices play on a fixed pool of cMaxVoices non-positional sources (volume =
// gain, pitch = playback rate, loop). When every source is busy a new sound takes the source
// of the oldest one-shot (or, failing that, the oldest loop). Pitch 0 holds a voice where it
// is. The listener gain is the master volume. Nothing allocates after a clip's first play.
class OpenAlAudioBackend final : public Engine::AudioBackend {
public:
    static constexpr size_t cMaxVoices = 32;

    // Opens the default output device; null (with the reason in `why`) when there is none.
    static std::unique_ptr<OpenAlAudioBackend> Open(const char*& why);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    void Play(Engine::AudioVoiceId voice, const Engine::AudioClip& clip, const Engine::AudioPlayDesc& desc) override;
    void Stop(Engine::AudioVoiceId voice) override;
    void SetVolume(Engine::AudioVoiceId voice, float volume) override;
    void SetPitch(Engine::AudioVoiceId voice, float pitch) override;
    bool IsPlaying(Engine::AudioVoiceId voice) const override;
    void SetMasterVolume(float volume) override;

private:
    struct Voice {
        Engine::AudioVoiceId id = 0; // 0: the source is free
        bool loop = false;
        bool held = false; // paused by a pitch of 0
    };

    OpenAlAudioBackend() = default;
    unsigned BufferFor(const Engine::AudioClip& clip); // 0 when the clip cannot be played
    size_t PickSource();
    int Find(Engine::AudioVoiceId voice) const; // source index, or -1
    bool SourceBusy(size_t index) const;

    void* mDevice = nullptr;  // ALCdevice
    void* mContext = nullptr; // ALCcontext
    std::array<unsigned, cMaxVoices> mSources{};
    std::array<Voice, cMaxVoices> mVoices{};
    std::unordered_map<const Engine::AudioClip*, unsigned> mBuffers;
};

} // namespace WeldRun
