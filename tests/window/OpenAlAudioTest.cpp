/*
 * Checks sound at two levels: the OpenAL backend driven directly by voice id, and the backend a
 * world holds before, during and after a windowed run. The direct tests share a fixture that opens
 * a fresh backend for each test and plays a generated tone, so no sound file is needed. The last
 * test looks at the world's backend from inside the frame hook, then again once the run has
 * returned.
 */
#ifdef WELDRUN_HAS_WINDOW
#include "WindowTestSupport.h"

#include "app/window/OpenAlAudioBackend.h"
#include "engine/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

#include <cmath>
#include <memory>

namespace {

using WeldRun::OpenAlAudioBackend;

// Builds a quiet sine wave in memory; each sample advances the phase by 0.06 radians, and the peak
// is 0.2.
Engine::AudioClip Tone(float seconds) {
    Engine::AudioClip clip;
    clip.name = "tone";
    // Length follows the clip's own default sample rate, so the duration holds whatever that rate
    // is.
    clip.samples.resize(static_cast<size_t>(seconds * static_cast<float>(clip.sampleRate)));
    for (size_t i = 0; i < clip.samples.size(); ++i)
        clip.samples[i] = 0.2f * std::sin(static_cast<float>(i) * 0.06f);
    return clip;
}

// Runs on OpenAL's null output (under-xvfb.sh sets ALSOFT_DRIVERS=null), so it needs no sound card.
class OpenAlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp also skips the test body, so the tests can use mBackend without a
        // null check.
        SKIP_WITHOUT_XVFB();
        const char* why = nullptr;
        mBackend = OpenAlAudioBackend::Open(why);
        if (!mBackend) GTEST_SKIP() << "no OpenAL device: " << why;
    }
    std::unique_ptr<OpenAlAudioBackend> mBackend;
    Engine::AudioClip mLong = Tone(5.0f); // outlives every check
};

TEST_F(OpenAlBackend, PlaysStopsAndHoldsVoices) {
    mBackend->Play(1, mLong, {});
    EXPECT_TRUE(mBackend->IsPlaying(1));
    EXPECT_FALSE(mBackend->IsPlaying(2)) << "an id never played";

    mBackend->SetPitch(1, 0.0f); // a pitch of 0 holds the voice: still playing, not advancing
    EXPECT_TRUE(mBackend->IsPlaying(1));
    mBackend->SetPitch(1, 1.5f);
    mBackend->SetVolume(1, 0.3f);
    EXPECT_TRUE(mBackend->IsPlaying(1));

    mBackend->Stop(1);
    EXPECT_FALSE(mBackend->IsPlaying(1));
    mBackend->Stop(1); // stale: nothing happens

    const Engine::AudioClip empty;
    mBackend->Play(3, empty, {});
    EXPECT_FALSE(mBackend->IsPlaying(3));
}

TEST_F(OpenAlBackend, WhenEveryVoiceIsBusyTheOldestOneShotMakesRoom) {
    // The third setting makes this voice loop, which exempts it from making room although it is
    // the oldest.
    mBackend->Play(1, mLong, {1.0f, 1.0f, true}); // a loop: kept
    // Ids 2 to cMaxVoices plus the loop fill the pool exactly, so the next Play has to displace a
    // voice.
    for (Engine::AudioVoiceId id = 2; id <= OpenAlAudioBackend::cMaxVoices; ++id)
        mBackend->Play(id, mLong, {});
    const auto next = static_cast<Engine::AudioVoiceId>(OpenAlAudioBackend::cMaxVoices + 1);
    mBackend->Play(next, mLong, {});
    EXPECT_TRUE(mBackend->IsPlaying(next));
    EXPECT_TRUE(mBackend->IsPlaying(1));
    // Id 2 is the oldest voice that does not loop. The tone lasts five seconds, so its silence
    // means it was displaced, not that it ran out.
    EXPECT_FALSE(mBackend->IsPlaying(2));
    EXPECT_TRUE(mBackend->IsPlaying(3));
}

// The window installs OpenAL for its run (unless muted, which says so in one line) and leaves
// the world the silent backend afterwards.
TEST(WindowAudio, OpenAlDuringTheRunUnlessMuted) {
    SKIP_WITHOUT_XVFB();
    for (const bool mute : {false, true}) {
        SCOPED_TRACE(mute ? "muted" : "sound on");
        TestSupport::TempFolder data;
        Engine::World world(Engine::WorldDesc{data.Path(), {}});
        WeldRun::RunOptions options;
        options.frames = 2;
        options.mute = mute;
        bool silentDuringRun = false;
        // A new capture for each pass keeps one run's log lines out of the other's checks; it must
        // exist before the run starts.
        Engine::Log::Capture log;
        ASSERT_EQ(WeldRun::RunWindowed(options, world,
                                       [&](Engine::World& w) {
                                           // The cast gives null for any other backend type. Each
                                           // frame overwrites the flag, so the last hook call
                                           // decides.
                                           silentDuringRun =
                                               dynamic_cast<Engine::NullAudioBackend*>(&w.Audio().Backend()) != nullptr;
                                       }),
                  0);
        if (mute) {
            EXPECT_TRUE(silentDuringRun);
            EXPECT_TRUE(log.Contains("sound is off (--mute)", Engine::Log::Level::Info));
        } else if (!log.ContainsAny("sound is off")) {
            // Without a device the log says so and this check is passed over, so the test also
            // holds on a machine with no sound.
            EXPECT_FALSE(silentDuringRun); // a device was found: OpenAL played
        }
        EXPECT_NE(dynamic_cast<Engine::NullAudioBackend*>(&world.Audio().Backend()), nullptr);
    }
}

} // namespace
#endif
