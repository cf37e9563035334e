/*
 * Simulates playback with arithmetic on the unscaled clock: a voice holds a position, the time it
 * was taken and a rate, and nothing is updated per frame. Playing works out the present position
 * on demand, so finished voices stay in mVoices until the next Play sweeps them out or Stop erases
 * them.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

#include <algorithm>
#include <utility>

namespace Engine {

const NullAudioBackend::Voice* NullAudioBackend::Find(AudioVoiceId voice) const {
    for (const Voice& candidate : mVoices)
        if (candidate.id == voice) return &candidate;
    return nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(AudioVoiceId voice) {
    // Shares the const search; removing const is allowed because this overload runs on a non-const
    // object.
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

bool NullAudioBackend::Playing(const Voice& voice) const {
    if (voice.loop) return true;
    // A 2 s clip started at time 10 with pitch 2 is 1 s in at time 10.5 and ends at 11. At pitch 0
    // the position stands still, so an unfinished voice keeps playing.
    const double position = voice.position + (mClock.UnscaledTime() - voice.since) * voice.pitch;
    return position < voice.clip->Duration();
}

void NullAudioBackend::Note(Action action, const Voice& voice) {
    if (mRecords.size() >= cMaxRecords) return;
    mRecords.push_back({action, voice.id, voice.clip->name, voice.volume, voice.pitch, voice.loop, mClock.UnscaledTime()});
}

void NullAudioBackend::Play(AudioVoiceId voice, const AudioClip& clip, const AudioPlayDesc& desc) {
    std::erase_if(mVoices, [this](const Voice& v) { return !Playing(v); });
    Voice played;
    played.id = voice;
    played.clip = &clip;
    played.since = mClock.UnscaledTime();
    played.pitch = std::max(0.0f, desc.pitch);
    played.volume = desc.volume;
    played.loop = desc.loop;
    mVoices.push_back(played);
    ++mPlayCount;
    Note(Action::Play, played);
}

void NullAudioBackend::Stop(AudioVoiceId voice) {
    const auto it = std::find_if(mVoices.begin(), mVoices.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == mVoices.end()) return;
    if (Playing(*it)) {
        ++mStopCount;
        Note(Action::Stop, *it);
    }
    mVoices.erase(it);
}

void NullAudioBackend::SetVolume(AudioVoiceId voice, float volume) {
    if (Voice* found = Find(voice)) found->volume = volume;
}

void NullAudioBackend::SetPitch(AudioVoiceId voice, float pitch) {
    Voice* found = Find(voice);
    if (!found) return;
    const double now = mClock.UnscaledTime();
    // Banks the time played at the old pitch first; otherwise the whole span since the start would
    // count at the new one. After 1 s at pitch 1, a change to 2 stores position 1, and 0.5 s later
    // the voice is at 2.
    found->position += (now - found->since) * found->pitch;
    found->since = now;
    found->pitch = std::max(0.0f, pitch);
}

bool NullAudioBackend::IsPlaying(AudioVoiceId voice) const {
    const Voice* found = Find(voice);
    return found && Playing(*found);
}

size_t NullAudioBackend::PlayingCount() const {
    return static_cast<size_t>(std::count_if(mVoices.begin(), mVoices.end(), [this](const Voice& v) { return Playing(v); }));
}

float NullAudioBackend::VoicePitch(AudioVoiceId voice) const {
    const Voice* found = Find(voice);
    return found ? found->pitch : 0.0f;
}

float NullAudioBackend::VoiceVolume(AudioVoiceId voice) const {
    const Voice* found = Find(voice);
    return found ? found->volume : 0.0f;
}

} // namespace Engine
