#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "support/GameFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using namespace Zalt::Core;

namespace {

class RecordingHaptics final : public Engine::HapticsBackend {
public:
    RecordingHaptics(const Engine::Clock& clock, std::vector<double>& times) : mClock(clock), mTimes(times) {}
    void Pulse(Engine::HapticKind) override { mTimes.push_back(mClock.Time()); }

private:
    const Engine::Clock& mClock;
    std::vector<double>& mTimes;
};

struct Switches {
    bool remoteSounds = true;
    bool remoteHaptics = true;
};

// The audio services of the main scene (content/props/Audio.json), in the real game on its start
// screen, with a remote configuration that uses its default records, switched as each test asks.
class SoundTest : public TestSupport::GameFixture {
protected:
    void Start(Switches switches = {}) {
        Boot();
        auto& remote = *Service<RemoteConfigManager>();
        remote._isActive = false;
        remote.EnableSounds.Enable = switches.remoteSounds;
        remote.AndroidHapticOptions.AndroidHapticOption = switches.remoteHaptics;
        ASSERT_TRUE(StepUntilPlaying());
        mSound = Service<SoundManager>();
        mHaptic = Service<HapticManager>();
        Step(20); // the pending-sound timers past 0.1 s
    }

    uint64_t Plays(const char* clip) { return World().Audio().PlayCount(clip); }

    // Game times at which the clip was played.
    std::vector<double> PlayTimes(const std::string& clip) {
        std::vector<double> times;
        auto& backend = static_cast<Engine::NullAudioBackend&>(World().Audio().Backend());
        for (const auto& record : backend.Records())
            if (record.action == Engine::NullAudioBackend::Action::Play && record.clip == clip)
                times.push_back(record.time);
        return times;
    }

    Engine::AudioSource& NewSource(const std::string& name) {
        auto& source = Scene().CreateObject(name).AddComponent<Engine::AudioSource>();
        source.clipName = "coin-blip";
        return source;
    }

    // Steps until the deposit sound has been played `count` times in all (at most two seconds).
    void StepUntilDeposits(uint64_t count) {
        for (int i = 0; i < 120 && Plays("deposit-chime") < count; ++i) Step();
    }

    SoundManager* mSound = nullptr;
    HapticManager* mHaptic = nullptr;
};

TEST_F(SoundTest, WeldSoundsLoopBelowHalfPowerAndPlayOnceAbove) {
    Start();
    mSound->PlaySound(Sounds::SuccessWeld, 0.3f);
    mSound->PlaySound(Sounds::SuccessWeld, 0.3f);
    EXPECT_EQ(Plays("weld-buzz"), 1u) << "a running loop is kept";
    EXPECT_TRUE(mSound->_weldSuccessAudio->IsPlaying());
    EXPECT_EQ(mSound->GameSound(), Sounds::SuccessWeld);

    // Money phase: Empty silences, and the same loop is not started again until the other one ran.
    mSound->PlaySound(Sounds::Empty, 0.3f);
    EXPECT_FALSE(mSound->_weldSuccessAudio->IsPlaying());
    mSound->PlaySound(Sounds::SuccessWeld, 0.3f);
    EXPECT_EQ(Plays("weld-buzz"), 1u);
    mSound->PlaySound(Sounds::FailWeld, 0.3f);
    EXPECT_TRUE(mSound->_weldFailAudio->IsPlaying());
    mSound->PlaySound(Sounds::SuccessWeld, 0.01f);
    EXPECT_FALSE(mSound->_weldFailAudio->IsPlaying());
    EXPECT_TRUE(mSound->_weldSuccessAudio->IsPlaying());
    EXPECT_EQ(Plays("weld-buzz"), 2u);

    // A new level forgets the loop, so the same loop starts again.
    mSound->PlaySound(Sounds::Finish, 1.0f);
    mSound->SoundLevelInitialize();
    EXPECT_EQ(mSound->GameSound(), Sounds::Empty);
    mSound->PlaySound(Sounds::SuccessWeld, 0.2f);
    EXPECT_EQ(Plays("weld-buzz"), 3u);

    // At 0.5 and above: single shots, which stop the loop and leave the loop memory alone.
    mSound->PlaySound(Sounds::SuccessWeld, 0.5f);
    EXPECT_FALSE(mSound->_weldSuccessAudio->IsPlaying());
    EXPECT_EQ(Plays("weld-zap"), 1u);
    mSound->PlaySound(Sounds::FailWeld, 2.0f);
    EXPECT_EQ(Plays("fail-thud"), 1u);
    EXPECT_FALSE(mSound->_singleSuccessAudio->IsPlaying());
    EXPECT_EQ(mSound->GameSound(), Sounds::SuccessWeld);

    // Money and Gate are not weld sounds.
    const uint64_t before = World().Audio().PlayCount();
    mSound->PlaySound(Sounds::Money, 0.1f);
    mSound->PlaySound(Sounds::Gate, 1.0f);
    EXPECT_EQ(World().Audio().PlayCount(), before);
    EXPECT_TRUE(mSound->_singleFailAudio->IsPlaying());
}

TEST_F(SoundTest, DepositPitchRisesByATenthAndRestartsAfterThreeQuietSeconds) {
    Start();
    Engine::AudioSource& deposit = *mSound->_depositAudio;
    ASSERT_FLOAT_EQ(deposit.pitch, 1.0f);

    mSound->PlayDepositAudio();
    Step();
    ASSERT_EQ(Plays("deposit-chime"), 1u);
    EXPECT_FLOAT_EQ(deposit.pitch, 1.1f);

    // A second deposit 0.05 s later waits until 0.1 s have passed since the first.
    Step(3);
    mSound->PlayDepositAudio();
    StepUntilDeposits(2);
    const std::vector<double> times = PlayTimes("deposit-chime");
    ASSERT_EQ(times.size(), 2u);
    EXPECT_GT(times[1] - times[0], 0.1);
    EXPECT_LE(times[1] - times[0], 0.1 + 1.5 / 60.0);
    EXPECT_FLOAT_EQ(deposit.pitch, 1.2f);

    // Many registrations in one frame are one sound.
    for (int i = 0; i < 10; ++i) mSound->PlayDepositAudio();
    StepUntilDeposits(3);
    Step(10);
    EXPECT_EQ(Plays("deposit-chime"), 3u);
    EXPECT_FLOAT_EQ(deposit.pitch, 1.3f);

    // Quick deposits climb to 3.5 and stay there.
    for (int i = 0; i < 30; ++i) {
        mSound->PlayDepositAudio();
        StepUntilDeposits(4 + i);
    }
    EXPECT_FLOAT_EQ(deposit.pitch, 3.5f);

    // After more than 3 s without a deposit the pitch starts again at 1.1, and it persists.
    Step(190);
    mSound->PlayDepositAudio();
    Step();
    EXPECT_FLOAT_EQ(deposit.pitch, 1.1f);
    mSound->SoundLevelInitialize();
    EXPECT_FLOAT_EQ(deposit.pitch, 1.1f);
}

TEST_F(SoundTest, ThirtyMoneySoundsInOneFrameMakeOne) {
    Start();
    std::vector<Engine::AudioSource*> notes;
    notes.reserve(30);
    for (int i = 0; i < 30; ++i) notes.push_back(&NewSource("Note" + std::to_string(i)));
    for (Engine::AudioSource* note : notes) mSound->PlayUpdate(note, Sounds::Money);
    Step();
    EXPECT_EQ(Plays("coin-blip"), 1u);
    EXPECT_TRUE(notes.back()->IsPlaying()) << "the newest registration wins";
    EXPECT_FALSE(notes.front()->IsPlaying());
    Step(30);
    EXPECT_EQ(Plays("coin-blip"), 1u);

    // Other kinds are not pending sounds; a Gate registration plays its own source.
    mSound->PlayUpdate(notes[3], Sounds::SuccessWeld);
    mSound->PlayUpdate(notes[4], Sounds::Empty);
    Step(10);
    EXPECT_EQ(Plays("coin-blip"), 1u);
    mSound->PlayUpdate(notes[5], Sounds::Gate);
    Step();
    EXPECT_TRUE(notes[5]->IsPlaying());
    EXPECT_EQ(Plays("coin-blip"), 2u);
}

TEST_F(SoundTest, TenHapticRequestsWithinATenthOfASecondMakeOnePulse) {
    Start();
    std::vector<double> pulses;
    World().GetHaptics().SetBackend(std::make_unique<RecordingHaptics>(World().GetClock(), pulses));

    for (int i = 0; i < 10; ++i) mHaptic->CallHaptic(HapticTypes::MediumImpact);
    EXPECT_EQ(pulses.size(), 1u) << "the first request after a quiet spell passes at once";
    EXPECT_EQ(World().GetHaptics().LastKind(), Engine::HapticKind::MediumImpact);
    EXPECT_FALSE(mHaptic->WindowOpen());

    // Requests every frame for two seconds: one pulse per window. The window reopens every 0.1 s
    // whether or not pulses are asked for, so only the gaps after the first pulse are whole windows.
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        mHaptic->CallHaptic(HapticTypes::HeavyImpact);
        mHaptic->CallHaptic(HapticTypes::LightImpact);
    }
    ASSERT_GT(pulses.size(), 10u);
    EXPECT_LE(pulses[1] - pulses[0], 0.1 + 2.5 / 60.0);
    for (size_t i = 2; i < pulses.size(); ++i) {
        EXPECT_GT(pulses[i] - pulses[i - 1], 0.1) << i;
        EXPECT_LE(pulses[i] - pulses[i - 1], 0.1 + 2.5 / 60.0) << i;
    }
    EXPECT_EQ(mHaptic->PulseCount(), pulses.size());
    EXPECT_EQ(World().GetHaptics().LastKind(), Engine::HapticKind::HeavyImpact);
}

TEST_F(SoundTest, HapticsWithoutABackendLogOneLinePerPulse) {
    Start();
    Engine::Log::Capture log;
    for (int i = 0; i < 10; ++i) mHaptic->CallHaptic(HapticTypes::HeavyImpact);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("haptic pulse: HeavyImpact", Engine::Log::Level::Debug));

    const nlohmann::json dump = World().Dump().Build();
    EXPECT_EQ(dump["haptics"]["pulses"], 1);
    EXPECT_EQ(dump["haptics"]["lastType"], "HeavyImpact");
    EXPECT_TRUE(dump.contains("sound"));
}

TEST_F(SoundTest, TheRemoteSoundSwitchSilencesEverythingAndFreezesTheTimers) {
    Start({.remoteSounds = false});
    Engine::AudioSource& note = NewSource("Note");
    mSound->PlaySound(Sounds::SuccessWeld, 0.2f);
    mSound->PlaySound(Sounds::FailWeld, 1.0f);
    mSound->PlayDepositAudio();
    mSound->PlayUpdate(&note, Sounds::Money);
    Step(30);
    EXPECT_EQ(World().Audio().PlayCount(), 0u);
    EXPECT_EQ(mSound->GameSound(), Sounds::Empty);
    EXPECT_FLOAT_EQ(mSound->_depositAudio->pitch, 1.0f);
    EXPECT_EQ(mSound->SoundsPlayed(), 0u);
    EXPECT_EQ(World().Dump().Build()["sound"]["remoteEnabled"], false);
}

TEST_F(SoundTest, ThePlayersSoundSettingStopsTheWeldSoundsAndPausesThePitchClock) {
    Start();
    mSound->PlaySound(Sounds::FailWeld, 0.1f);
    mSound->PlayDepositAudio();
    Step();
    ASSERT_TRUE(mSound->_weldFailAudio->IsPlaying());
    ASSERT_FLOAT_EQ(mSound->_depositAudio->pitch, 1.1f);

    mSound->SetActivation(false);
    EXPECT_FALSE(mSound->_weldFailAudio->IsPlaying());
    const uint64_t before = World().Audio().PlayCount();
    mSound->PlaySound(Sounds::SuccessWeld, 0.1f);
    mSound->PlayDepositAudio();
    Step(300); // five seconds off: the pitch clock stands still
    EXPECT_EQ(World().Audio().PlayCount(), before);

    mSound->SetActivation(true);
    mSound->PlayDepositAudio();
    StepUntilDeposits(2);
    EXPECT_EQ(Plays("deposit-chime"), 2u);
    EXPECT_FLOAT_EQ(mSound->_depositAudio->pitch, 1.2f) << "the quiet time while off does not count";
}

TEST_F(SoundTest, EitherHapticSwitchOffLetsNoPulseThroughAndKeepsTheWindowOpen) {
    struct Case {
        bool remote;
        bool player;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "remote " << c.remote << ", player " << c.player);
        Shutdown();
        Start({.remoteSounds = true, .remoteHaptics = c.remote});
        mHaptic->SetActivation(c.player);
        for (int i = 0; i < 10; ++i) {
            mHaptic->CallHaptic(HapticTypes::MediumImpact);
            Step();
        }
        EXPECT_EQ(World().GetHaptics().PulseCount(), 0u);
        EXPECT_EQ(mHaptic->PulseCount(), 0u);
        EXPECT_TRUE(mHaptic->WindowOpen());
    }
}

} // namespace
