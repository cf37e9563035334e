/*
 * Exercises audio playback against a null backend and clip synthesis from JSON recipes. The
 * fixture registers two silent clips and one source in a test world; a play goes from the source
 * through the world's audio system to the backend, whose records and counters the tests read back.
 * Step advances time at 60 frames per second, so an expected end is bracketed by one check a few
 * frames before it and one a few frames after. The synthesiser tests need no world, except the
 * last, which loads a recipe file into the fixture's audio system.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace Engine;

namespace {

// At 1000 samples per second the sample count equals the length in milliseconds: 0.5 s gives 500
// zero samples. The tests look at length and bookkeeping, so silence is enough.
AudioClip MakeClip(const char* name, float seconds) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = 1000;
    clip.samples.assign(static_cast<size_t>(seconds * 1000.0f), 0.0f);
    return clip;
}

class AudioTest : public TestSupport::WorldFixture {
protected:
    // gtest builds a new fixture for each test, so each one starts with exactly these two clips,
    // no plays counted and the source set to "coin".
    AudioTest() {
        Audio().AddClip(MakeClip("coin", 0.5f));
        Audio().AddClip(MakeClip("weld", 1.0f));
        object = &Scene().CreateObject("Player");
        source = &object->AddComponent<AudioSource>();
        source->clipName = "coin";
    }
    AudioSystem& Audio() { return World().Audio(); }
    // The reference cast throws std::bad_cast if a different kind of backend is installed. Fetch
    // the backend through this call each time rather than keeping the reference, because
    // SetBackend replaces the object behind it.
    NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(Audio().Backend()); }

    // Both pointers are borrowed from the scene. They must not be used once the object has been
    // destroyed and the next Step has run.
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipRegistryFindsByNameAndReplacesInPlace) {
    const AudioClip* coin = Audio().FindClip("coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->Duration(), 0.5f);
    EXPECT_EQ(Audio().FindClip("missing"), nullptr);
    // Getting the same address back shows that re-adding a name overwrites the stored clip, so
    // pointers handed out earlier stay valid and see the new length. The count stays at the
    // fixture's two.
    EXPECT_EQ(Audio().AddClip(MakeClip("coin", 0.25f)), coin);
    EXPECT_FLOAT_EQ(coin->Duration(), 0.25f);
    EXPECT_EQ(Audio().ClipCount(), 2u);
}

TEST_F(AudioTest, PlayStopAndLoopAreRecordedAndCounted) {
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->clipName = "weld";
    source->loop = true;
    source->volume = 0.5f;
    source->Play();

    const auto& records = Null().Records();
    // Play, Stop, Play makes three records. The assertion ends the test here on a mismatch, since
    // the lines below index into the list.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].action, NullAudioBackend::Action::Play);
    EXPECT_EQ(records[0].clip, "coin");
    EXPECT_EQ(records[1].action, NullAudioBackend::Action::Stop);
    EXPECT_EQ(records[1].voice, records[0].voice);
    EXPECT_EQ(records[2].clip, "weld");
    EXPECT_TRUE(records[2].loop);
    EXPECT_FLOAT_EQ(records[2].volume, 0.5f);

    // 600 frames are 10 s, ten times the length of the 1 s "weld" clip.
    Step(600); // a loop plays until stopped
    EXPECT_TRUE(source->IsPlaying());

    // Plays are counted per clip and in total; the Stop adds nothing, and a name that was never
    // played reads as zero.
    EXPECT_EQ(Audio().PlayCount(), 2u);
    EXPECT_EQ(Audio().PlayCount("coin"), 1u);
    EXPECT_EQ(Audio().PlayCount("weld"), 1u);
    EXPECT_EQ(Audio().PlayCount("missing"), 0u);
    const nlohmann::json dump = World().Dump().Build()["audio"];
    EXPECT_EQ(dump["played"], 2);
    EXPECT_EQ(dump["clips"]["weld"], 1);
}

TEST_F(AudioTest, OneShotStopsPlayingAfterClipLengthOverPitch) {
    source->Play(); // 0.5 s
    // 27 frames are 0.45 s, just short of the end; the next 6 bring it to 0.55 s, just past it.
    // The margin keeps rounding in the time sum from deciding the result.
    Step(27);
    EXPECT_TRUE(source->IsPlaying());
    Step(6);
    EXPECT_FALSE(source->IsPlaying());

    source->pitch = 2.0f; // 0.25 s
    source->Play();
    // 0.5 s at double pitch lasts 15 frames, so the voice still plays at 13 and has ended by 16.
    Step(13);
    EXPECT_TRUE(source->IsPlaying());
    Step(3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Null().StopCount(), 0u); // ending on its own is not a stop
}

TEST_F(AudioTest, SetPitchReachesThePlayingVoiceAndItsRemainingTime) {
    source->Play();
    Step(15); // a quarter of a second into 0.5 s
    source->SetPitch(0.5f); // the remaining 0.25 s of clip now take 0.5 s
    EXPECT_FLOAT_EQ(source->pitch, 0.5f);
    EXPECT_FLOAT_EQ(Null().VoicePitch(Null().Records().back().voice), 0.5f);
    // 27 frames after the change is frame 42 overall. At the old pitch the clip would have ended
    // at frame 30, so still playing here proves that the remaining time was stretched. The new end
    // is frame 45, and the next check falls on frame 48.
    Step(27);
    EXPECT_TRUE(source->IsPlaying());
    Step(6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DisablingDeactivatingOrDestroyingStops) {
    source->loop = true;
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play(); // a disabled source stays silent
    // Still the one play from before the source was disabled: the refused call never reached the
    // backend.
    EXPECT_EQ(Null().PlayCount(), 1u);

    source->SetEnabled(true);
    source->Play();
    object->SetActive(false);
    // One stop came from disabling the component and the second from deactivating its object.
    EXPECT_EQ(Null().StopCount(), 2u);

    object->SetActive(true);
    source->Play();
    Scene().Destroy(*object);
    // The stop is checked after a frame has run, because Destroy only marks the object and the
    // removal happens during the step.
    Step();
    EXPECT_EQ(Null().StopCount(), 3u);
    EXPECT_EQ(Null().PlayingCount(), 0u);
}

TEST_F(AudioTest, PlayOnEnableAndUnknownClip) {
    GameObject& other = Scene().CreateObject("Torch");
    // Deactivating first leaves time to set the clip name and the flag after AddComponent. Nothing
    // plays until SetActive(true) enables the component, with both fields already in place.
    other.SetActive(false);
    AudioSource& hum = other.AddComponent<AudioSource>();
    hum.clipName = "weld";
    hum.playOnEnable = true;
    EXPECT_EQ(Audio().PlayCount(), 0u);
    other.SetActive(true);
    EXPECT_TRUE(hum.IsPlaying());

    // The capture has to exist before Play, as it sees only lines logged during its lifetime. The
    // error must name both the clip and the object, so that a content mistake can be traced to its
    // source.
    Log::Capture capture;
    source->clipName = "nope";
    source->Play();
    EXPECT_TRUE(capture.Contains("'nope'", Log::Level::Error));
    EXPECT_TRUE(capture.Contains("Player", Log::Level::Error));
    EXPECT_EQ(Audio().Play("nope"), 0u);
    // The one play is the hum; neither attempt at the unknown clip was counted. Voice id 0 means
    // that nothing was started.
    EXPECT_EQ(Audio().PlayCount(), 1u);
}

TEST_F(AudioTest, SystemVoicesAndMasterVolume) {
    const AudioVoiceId voice = Audio().Play("weld", {0.25f, 1.0f, false});
    EXPECT_NE(voice, 0u);
    EXPECT_TRUE(Audio().IsPlaying(voice));
    Audio().SetVolume(voice, 0.75f);
    EXPECT_FLOAT_EQ(Null().VoiceVolume(voice), 0.75f);
    Audio().SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(Null().MasterVolume(), 0.0f);
    Audio().Stop(voice);
    EXPECT_FALSE(Audio().IsPlaying(voice));

    Audio().SetBackend(nullptr); // a fresh backend knows none of the old voices
    EXPECT_FALSE(Audio().IsPlaying(voice));
    // The system keeps the master volume itself and hands it to the new backend, so a mute
    // survives the swap. Null() succeeding here also shows that passing nullptr installs a null
    // backend.
    EXPECT_FLOAT_EQ(Null().MasterVolume(), 0.0f);
}

// A segment without "start" begins where the one before it ends. The square fills 0 to 0.1 s and
// the sine 0.1 to 0.3 s; the noise (0.05 to 0.1 s) and the triangle (0.2 to 0.3 s) lie on top of
// them, so the clip lasts 0.3 s and not the 0.45 s sum.
TEST(AudioSynthTest, DurationFollowsAndOverlapsSegments) {
    const auto recipe = nlohmann::json::parse(R"({
        "sampleRate": 8000, "volume": 2.0,
        "segments": [
            { "wave": "square", "frequency": 440, "duration": 0.1 },
            { "wave": "sine", "frequency": 880, "endFrequency": 220, "duration": 0.2 },
            { "wave": "noise", "frequency": 4000, "duration": 0.05, "start": 0.05 },
            { "wave": "triangle", "frequency": 300, "duration": 0.1, "start": 0.2 }
        ]})");
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(AudioSynth::Build(recipe, "coin", clip, error)) << error;
    EXPECT_EQ(clip.name, "coin");
    EXPECT_EQ(clip.sampleRate, 8000);
    // The tolerance is one sample at 8000 Hz, which allows for rounding a duration to whole
    // samples.
    EXPECT_NEAR(clip.Duration(), 0.3f, 1.0f / 8000.0f);
    float peak = 0.0f;
    for (const float sample : clip.samples) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.5f);
    // The recipe asks for volume 2.0 and overlaps segments, yet no sample may leave the range -1
    // to 1.
    EXPECT_LE(peak, 1.0f);

    AudioClip again;
    ASSERT_TRUE(AudioSynth::Build(recipe, "coin", again, error));
    EXPECT_EQ(again.samples, clip.samples); // noise included: the same recipe, the same sound
}

TEST(AudioSynthTest, BadRecipeNamesTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // Each recipe has one fault, and the message must start with the path of that field. The
    // two-segment case has a valid first segment, so the index in "segments[1]" has to come from
    // the segment at fault.
    const Case cases[] = {
        {R"([])", "(recipe)"},
        {R"({"segments": []})", "segments"},
        {R"({"segments": [{"wave": "sqr", "frequency": 1, "duration": 1}]})", "segments[0].wave"},
        {R"({"segments": [{"frequency": 1, "duration": 1}]})", "segments[0].wave"},
        {R"({"segments": [{"wave": "sine", "duration": 1}]})", "segments[0].frequency"},
        {R"({"segments": [{"wave": "sine", "frequency": -5, "duration": 1}]})", "segments[0].frequency"},
        {R"({"segments": [{"wave": "sine", "frequency": 5, "duration": 1},
                          {"wave": "saw", "frequency": 5}]})", "segments[1].duration"},
        {R"({"segments": [{"wave": "sine", "frequency": 5, "duration": 1, "attack": "slow"}]})", "segments[0].attack"},
        {R"({"sampleRate": 100, "segments": [{"wave": "sine", "frequency": 5, "duration": 1}]})", "sampleRate"},
    };
    for (const Case& c : cases) {
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(AudioSynth::Build(nlohmann::json::parse(c.json), "x", clip, error)) << c.json;
        // rfind with position 0 can match only at the start of the string, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(std::string(c.field) + ":", 0), 0u) << "expected '" << c.field << "', got: " << error;
    }
}

TEST_F(AudioTest, RecipeFileAddsGoodClipsAndNamesTheBadOne) {
    const auto file = DataPath() / "sounds.json";
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before AddFromFile reads it.
    std::ofstream(file) << R"({
        "pop": { "segments": [ { "wave": "sine", "frequency": 600, "duration": 0.1 } ] },
        "buzz": { "segments": [ { "wave": "buzz", "frequency": 600, "duration": 0.1 } ] } })";
    Log::Capture capture;
    // The result counts the clips added. The bad recipe is logged and skipped without costing the
    // good one.
    EXPECT_EQ(AudioSynth::AddFromFile(file, Audio()), 1u);
    EXPECT_NE(Audio().FindClip("pop"), nullptr);
    EXPECT_EQ(Audio().FindClip("buzz"), nullptr);
    EXPECT_TRUE(capture.Contains("sounds.json: buzz: segments[0].wave", Log::Level::Error));
}

} // namespace
