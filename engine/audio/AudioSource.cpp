/*
 * Keeps the id of one tracked voice per source and drives it through the world's AudioSystem. Play
 * stores the id and Stop clears it to 0, while the setters save the value for later plays before
 * passing it to a held voice. One-shots discard their id, so nothing here can reach them
 * afterwards.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/World.h"

namespace Engine {

const AudioClip* AudioSource::Resolve() const {
    if (clip) return clip;
    const AudioClip* found = GetWorld().Audio().FindClip(clipName);
    if (!found) Log::Error("audio source on '{}': no clip named '{}'", GetGameObject().Name(), clipName);
    return found;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    const AudioClip* playing = Resolve();
    if (!playing) return;
    AudioSystem& audio = GetWorld().Audio();
    // The old voice stops only once the new clip is found, so a failed lookup leaves the current
    // sound running. On a first play the id is 0, which AudioSystem::Stop ignores.
    audio.Stop(mVoice);
    mVoice = audio.Play(*playing, {volume, pitch, loop});
}

void AudioSource::Stop() {
    if (mVoice == 0) return;
    GetWorld().Audio().Stop(mVoice);
    mVoice = 0;
}

// A clip that runs out leaves mVoice nonzero, so the backend has to be asked as well.
bool AudioSource::IsPlaying() const { return mVoice != 0 && GetWorld().Audio().IsPlaying(mVoice); }

void AudioSource::SetPitch(float value) {
    pitch = value;
    if (mVoice != 0) GetWorld().Audio().SetPitch(mVoice, value);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    if (mVoice != 0) GetWorld().Audio().SetVolume(mVoice, value);
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    GetWorld().Audio().Play(oneShot, {volume * volumeScale, pitch, false});
}

void AudioSource::PlayOneShot(std::string_view oneShotName, float volumeScale) {
    if (!IsActiveAndEnabled()) return;
    AudioSystem& audio = GetWorld().Audio();
    if (const AudioClip* found = audio.FindClip(oneShotName))
        audio.Play(*found, {volume * volumeScale, pitch, false});
    else
        Log::Error("audio source on '{}': no clip named '{}'", GetGameObject().Name(), oneShotName);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace Engine
