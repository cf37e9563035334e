/*
 * Plays voices on a fixed set of OpenAL sources, where mVoices[i] describes what mSources[i] was
 * last given. Play finds or uploads the clip's buffer, picks a source and overwrites its entry;
 * the other calls look the voice up by id and do nothing when it is no longer there. A one-shot
 * that ends by itself keeps its entry until the source is reused, so SourceBusy asks OpenAL for
 * the real state.
 */
#include "app/window/OpenAlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace WeldRun {
namespace {

// Silences standard error while it lives. On a machine without a sound card the audio
// libraries print a page of probing errors while OpenAL looks for a device; the player gets
// our one line instead.
class QuietStandardError {
public:
    QuietStandardError() {
        // Flushing first sends text already buffered to the real standard error. The redirection
        // works on the descriptor, so it covers the whole process, including C libraries.
        std::fflush(stderr);
        mSaved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (mSaved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (mSaved < 0) return;
        // Anything buffered during the silence must go to /dev/null before the descriptor is
        // restored.
        std::fflush(stderr);
        dup2(mSaved, STDERR_FILENO);
        close(mSaved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int mSaved = -1;
};

} // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char*& why) {
    // The backend exists before the device does, so each early return below lets the destructor
    // release whatever has been stored in it so far.
    std::unique_ptr<OpenAlAudioBackend> backend(new OpenAlAudioBackend());
    ALCdevice* device = nullptr;
    {
        QuietStandardError quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        why = "no audio output device";
        return nullptr;
    }
    backend->mDevice = device;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        why = "the audio device refused a context";
        return nullptr;
    }
    backend->mContext = context;
    // Clears any older error, so the check below reports on alGenSources alone.
    alGetError();
    alGenSources(static_cast<ALsizei>(cMaxVoices), backend->mSources.data());
    if (alGetError() != AL_NO_ERROR) {
        // Zeros tell the destructor that there are no sources to stop or delete.
        backend->mSources.fill(0);
        why = "the audio device has too few voices";
        return nullptr;
    }
    for (ALuint source : backend->mSources) {
        // Sounds are not placed in the world: every source sits on the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
    return backend;
}

// The order matters: a buffer cannot be deleted while a source uses it, so sources are stopped and
// detached first. The context must be current for those calls and released before it is destroyed,
// and the device closes last.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    if (mContext) {
        for (ALuint source : mSources) {
            if (!source) continue;
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        if (mSources[0]) alDeleteSources(static_cast<ALsizei>(cMaxVoices), mSources.data());
        for (const auto& [clip, buffer] : mBuffers)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(mContext));
    }
    if (mDevice) alcCloseDevice(static_cast<ALCdevice*>(mDevice));
}

unsigned OpenAlAudioBackend::BufferFor(const Engine::AudioClip& clip) {
    // The key is the clip's address, so samples changed after the first play are not uploaded
    // again.
    if (const auto it = mBuffers.find(&clip); it != mBuffers.end()) return it->second;
    ALuint buffer = 0;
    if (!clip.samples.empty() && clip.sampleRate > 0) {
        std::vector<int16_t> pcm(clip.samples.size());
        std::transform(clip.samples.begin(), clip.samples.end(), pcm.begin(), [](float sample) {
            // Full scale maps to 32767 on both sides: 0.5 becomes 16384, -1 becomes -32767, and
            // 1.7 is clamped to 32767 instead of wrapping round.
            return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        });
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            Engine::Log::Error("audio: clip '{}' could not be loaded into the audio device", clip.name);
            alDeleteBuffers(1, &buffer);
            buffer = 0;
        }
    }
    mBuffers.emplace(&clip, buffer); // 0 is remembered too: an empty or failed clip stays silent
    return buffer;
}

bool OpenAlAudioBackend::SourceBusy(size_t index) const {
    if (mVoices[index].id == 0) return false;
    // A voice held before it began is not playing as far as OpenAL knows; without this test its
    // source would be given away.
    if (mVoices[index].held) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(mSources[index], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

size_t OpenAlAudioBackend::PickSource() {
    for (size_t i = 0; i < cMaxVoices; ++i)
        if (!SourceBusy(i)) return i;
    // Every source is busy: take the oldest one-shot, else the oldest loop (ids grow with time).
    int oldestShot = -1, oldestLoop = -1;
    for (size_t i = 0; i < cMaxVoices; ++i) {
        int& oldest = mVoices[i].loop ? oldestLoop : oldestShot;
        // The first loop found no free source, so each id here is nonzero and the smallest is the
        // oldest.
        if (oldest < 0 || mVoices[i].id < mVoices[static_cast<size_t>(oldest)].id) oldest = static_cast<int>(i);
    }
    return static_cast<size_t>(oldestShot >= 0 ? oldestShot : oldestLoop);
}

int OpenAlAudioBackend::Find(Engine::AudioVoiceId voice) const {
    // Free entries have id 0, so searching for 0 would wrongly match one of them.
    if (voice == 0) return -1;
    for (size_t i = 0; i < cMaxVoices; ++i)
        if (mVoices[i].id == voice) return static_cast<int>(i);
    return -1;
}

void OpenAlAudioBackend::Play(Engine::AudioVoiceId voice, const Engine::AudioClip& clip,
                              const Engine::AudioPlayDesc& desc) {
    const ALuint buffer = BufferFor(clip);
    // Leaving before PickSource keeps a silent clip from cutting off another sound.
    if (buffer == 0) return;
    const size_t index = PickSource();
    const ALuint source = mSources[index];
    // OpenAL refuses to change the buffer of a playing or paused source, so a source taken from
    // another voice must be stopped first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::max(desc.volume, 0.0f));
    alSourcei(source, AL_LOOPING, desc.loop ? AL_TRUE : AL_FALSE);
    // Overwriting the entry forgets the previous voice, whose id then matches nothing. A pitch of
    // 0 or less marks the new voice as held, and it stays silent until SetPitch gives it a
    // positive pitch.
    mVoices[index] = {voice, desc.loop, desc.pitch <= 0.0f};
    if (desc.pitch > 0.0f) {
        alSourcef(source, AL_PITCH, desc.pitch);
        alSourcePlay(source);
    }
}

void OpenAlAudioBackend::Stop(Engine::AudioVoiceId voice) {
    const int index = Find(voice);
    if (index < 0) return;
    alSourceStop(mSources[static_cast<size_t>(index)]);
    mVoices[static_cast<size_t>(index)] = {};
}

void OpenAlAudioBackend::SetVolume(Engine::AudioVoiceId voice, float volume) {
    if (const int index = Find(voice); index >= 0)
        alSourcef(mSources[static_cast<size_t>(index)], AL_GAIN, std::max(volume, 0.0f));
}

void OpenAlAudioBackend::SetPitch(Engine::AudioVoiceId voice, float pitch) {
    const int index = Find(voice);
    if (index < 0) return;
    Voice& state = mVoices[static_cast<size_t>(index)];
    const ALuint source = mSources[static_cast<size_t>(index)];
    if (pitch <= 0.0f) {
        if (!state.held && SourceBusy(static_cast<size_t>(index))) alSourcePause(source);
        state.held = true;
        return;
    }
    // The pitch is set before playback resumes, so no sound comes out at the old rate.
    alSourcef(source, AL_PITCH, pitch);
    if (state.held) {
        state.held = false;
        alSourcePlay(source); // resumes a paused source; starts one that was held before it began
    }
}

bool OpenAlAudioBackend::IsPlaying(Engine::AudioVoiceId voice) const {
    const int index = Find(voice);
    return index >= 0 && SourceBusy(static_cast<size_t>(index));
}

// Unlike a voice's gain, which is only kept from going negative, the master volume is also capped
// at 1.
void OpenAlAudioBackend::SetMasterVolume(float volume) { alListenerf(AL_GAIN, std::clamp(volume, 0.0f, 1.0f)); }

} // namespace WeldRun
