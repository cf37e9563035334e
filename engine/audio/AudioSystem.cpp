/*
 * Issues voice ids, counts plays and forwards playback to the installed backend. Each clip has its
 * own heap allocation, so the addresses handed out and held in the name map survive growth of the
 * vector. Id 0 stops here: Play never issues it, and the calls that take an id ignore it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/World.h"

#include <nlohmann/json.hpp>

namespace Engine {

AudioSystem::AudioSystem(World& world) : mWorld(world) {
    // Installs the null backend, so mBackend is set before any call can use it.
    SetBackend(nullptr);
    mWorld.Dump().AddSection("audio", [this] {
        nlohmann::json clips = nlohmann::json::object();
        for (const auto& [name, count] : mPlaysByClip) clips[name] = count;
        return nlohmann::json{{"played", mPlayCount}, {"clips", std::move(clips)}};
    });
}

// The section's callback captured this, so it must leave the dump before the system is gone.
AudioSystem::~AudioSystem() { mWorld.Dump().RemoveSection("audio"); }

const AudioClip* AudioSystem::AddClip(AudioClip clip) {
    if (const auto it = mClipsByName.find(clip.name); it != mClipsByName.end()) {
        *it->second = std::move(clip);
        return it->second;
    }
    mClips.push_back(std::make_unique<AudioClip>(std::move(clip)));
    AudioClip* added = mClips.back().get();
    // The key is read from the stored clip, since the parameter has been moved from.
    mClipsByName.emplace(added->name, added);
    return added;
}

const AudioClip* AudioSystem::FindClip(std::string_view name) const {
    const auto it = mClipsByName.find(name);
    return it != mClipsByName.end() ? it->second : nullptr;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    mBackend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>(mWorld.GetClock());
    // The level is kept in this class and handed to each new backend, so it survives a switch.
    mBackend->SetMasterVolume(mMasterVolume);
}

AudioVoiceId AudioSystem::Play(const AudioClip& clip, const AudioPlayDesc& desc) {
    const AudioVoiceId voice = mNextVoice++;
    // After 4294967295 the counter wraps to 0, which means no voice, so it steps on to 1.
    if (mNextVoice == 0) mNextVoice = 1;
    mBackend->Play(voice, clip, desc);
    ++mPlayCount;
    // Counted under the clip's own name, so a clip that was never registered is included.
    if (const auto it = mPlaysByClip.find(clip.name); it != mPlaysByClip.end())
        ++it->second;
    else
        mPlaysByClip.emplace(clip.name, 1);
    return voice;
}

AudioVoiceId AudioSystem::Play(std::string_view clipName, const AudioPlayDesc& desc) {
    const AudioClip* clip = FindClip(clipName);
    if (!clip) {
        Log::Error("audio: no clip named '{}'", clipName);
        return 0;
    }
    return Play(*clip, desc);
}

void AudioSystem::Stop(AudioVoiceId voice) {
    if (voice != 0) mBackend->Stop(voice);
}

void AudioSystem::SetVolume(AudioVoiceId voice, float volume) {
    if (voice != 0) mBackend->SetVolume(voice, volume);
}

void AudioSystem::SetPitch(AudioVoiceId voice, float pitch) {
    if (voice != 0) mBackend->SetPitch(voice, pitch);
}

bool AudioSystem::IsPlaying(AudioVoiceId voice) const { return voice != 0 && mBackend->IsPlaying(voice); }

void AudioSystem::SetMasterVolume(float volume) {
    // Negative values become 0; there is no upper limit, so 1.5 is passed on as it is.
    mMasterVolume = volume < 0.0f ? 0.0f : volume;
    mBackend->SetMasterVolume(mMasterVolume);
}

uint64_t AudioSystem::PlayCount(std::string_view clipName) const {
    const auto it = mPlaysByClip.find(clipName);
    return it != mPlaysByClip.end() ? it->second : 0;
}

} // namespace Engine
