#pragma once
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Engine {

struct AudioClip;

// Plays one clip on an object through the world's AudioSystem. The clip is `clip` when set,
// otherwise the registered clip named `clipName`. Play restarts the sound; it does nothing
// while the source is disabled or its object inactive. Disabling, deactivating or destroying
// the source stops it.
class AudioSource : public Component {
public:
    const AudioClip* clip = nullptr; // wins over clipName when set
    std::string clipName;
    float volume = 1.0f;       // = 1; linear gain
    float pitch = 1.0f;        // = 1; playback rate
    bool loop = false;         // = false
    bool playOnEnable = false; // = false; plays each time the source becomes active and enabled

    void Play();
    void Stop();
    bool IsPlaying() const;
    void SetPitch(float value);  // also changes the sound playing now
    void SetVolume(float value); // also changes the sound playing now

    // An extra, untracked sound at this source's volume × volumeScale and pitch; it overlaps
    // the main one and is not stopped by Stop or by disabling.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void PlayOneShot(std::string_view oneShotName, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const AudioClip* Resolve() const; // logs an error when there is no clip

    AudioVoiceId mVoice = 0;
};

} // namespace Engine
