#pragma once
#include <cstdint>

namespace Engine {

struct AudioClip;

// A playing sound. Ids are issued by the AudioSystem, never reused in a run; 0 is none.
using AudioVoiceId = uint32_t;

struct AudioPlayDesc {
    float volume = 1.0f; // = 1; linear gain, 0..1
    float pitch = 1.0f;  // = 1; playback rate (2 = an octave up and twice as fast); 0 holds
    bool loop = false;   // = false; a looping voice plays until stopped
};

// Where sounds go: the window runner installs one over its audio library; headless runs and
// tests keep the NullAudioBackend. The clip passed to Play outlives the voice (clips belong to
// the AudioSystem). Calls with an id the backend does not know (finished, stopped, or issued
// to another backend) do nothing; IsPlaying returns false for them.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Play(AudioVoiceId voice, const AudioClip& clip, const AudioPlayDesc& desc) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
    virtual void SetPitch(AudioVoiceId voice, float pitch) = 0;
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    virtual void SetMasterVolume(float volume) = 0; // applies to every voice, playing or later
};

} // namespace Engine
