/*
 * Checks the haptics and store review services, first as standalone objects and then through the
 * world that owns them. A pulse passes the enabled switch, is counted and goes to the current
 * backend; the tests watch it through counters, captured log lines or a recording backend. Review
 * requests are followed the same way, by count and log.
 */
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/StoreReview.h"
#include "support/WorldFixture.h"

#include <vector>

using namespace Engine;

namespace {

// Haptics takes ownership of its backend, so the pulses are written to a vector that the test
// keeps and can read afterwards. That vector must stay alive as long as pulses are sent.
class RecordingHaptics final : public HapticsBackend {
public:
    explicit RecordingHaptics(std::vector<HapticKind>& out) : mOut(out) {}
    void Pulse(HapticKind kind) override { mOut.push_back(kind); }

private:
    std::vector<HapticKind>& mOut;
};

// No backend is set here, so this covers the default one, which writes the log lines. The count
// and the last kind are kept by Haptics itself.
TEST(HapticsTest, PulsesAreCountedAndLoggedOneLineEach) {
    Haptics haptics;
    EXPECT_FALSE(haptics.HasPulsed());
    Log::Capture capture;
    haptics.Pulse(HapticKind::Success);
    haptics.Pulse(HapticKind::HeavyImpact);
    EXPECT_EQ(haptics.PulseCount(), 2u);
    EXPECT_EQ(haptics.LastKind(), HapticKind::HeavyImpact);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "haptic pulse: Success");
    EXPECT_EQ(capture.Lines()[1].text, "haptic pulse: HeavyImpact");
    EXPECT_EQ(capture.Lines()[1].level, Log::Level::Debug); // a trace: the console shows it with --verbose
}

// The pulse sent while disabled is dropped before both the backend and the counter, so one of the
// two remains. The log stays empty because the recording backend has replaced the one that writes
// lines.
TEST(HapticsTest, BackendReceivesPulsesAndDisabledDropsThem) {
    Haptics haptics;
    std::vector<HapticKind> received;
    haptics.SetBackend(std::make_unique<RecordingHaptics>(received));
    Log::Capture capture;
    haptics.Pulse(HapticKind::Selection);
    haptics.SetEnabled(false);
    haptics.Pulse(HapticKind::Failure);
    EXPECT_EQ(received, std::vector<HapticKind>{HapticKind::Selection});
    EXPECT_EQ(haptics.PulseCount(), 1u);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(HapticsTest, EveryKindHasItsName) {
    const std::pair<HapticKind, const char*> kinds[] = {
        {HapticKind::Selection, "Selection"},     {HapticKind::Success, "Success"},
        {HapticKind::Warning, "Warning"},         {HapticKind::Failure, "Failure"},
        {HapticKind::LightImpact, "LightImpact"}, {HapticKind::MediumImpact, "MediumImpact"},
        {HapticKind::HeavyImpact, "HeavyImpact"}, {HapticKind::RigidImpact, "RigidImpact"},
        {HapticKind::SoftImpact, "SoftImpact"},
    };
    for (const auto& [kind, name] : kinds) EXPECT_EQ(HapticKindName(kind), name);
}

// Two requests in a row give two counts and two log lines; repeats are not merged.
TEST(StoreReviewTest, RequestsAreCountedAndLogged) {
    StoreReview review;
    Log::Capture capture;
    review.RequestReview();
    review.RequestReview();
    EXPECT_EQ(review.RequestCount(), 2u);
    EXPECT_EQ(capture.Count(Log::Level::Info), 2u);
    EXPECT_TRUE(capture.Contains("store review requested", Log::Level::Info));
}

class WorldServicesTest : public TestSupport::WorldFixture {};

// Each accessor is called twice, once to act and once to read. The counts reach 1 only if both
// calls return the same object rather than a copy.
TEST_F(WorldServicesTest, TheWorldOwnsOneOfEach) {
    World().GetHaptics().Pulse(HapticKind::LightImpact);
    World().GetStoreReview().RequestReview();
    EXPECT_EQ(World().GetHaptics().PulseCount(), 1u);
    EXPECT_EQ(World().GetStoreReview().RequestCount(), 1u);
}

} // namespace
