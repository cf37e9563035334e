// Where routines resume within one frame, relative to the component hooks and destruction.
#include "support/WorldFixture.h"

#include "engine/routine/Routine.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<frame>:<event>" for its hooks and for the routines it starts in Start.
class FrameRecorder : public Component {
public:
    FrameRecorder(Journal& journal, int64_t destroyInFrame) : mJournal(journal), mDestroyInFrame(destroyInFrame) {}

protected:
    void Start() override {
        Note("Start");
        StartRoutine(EveryFrame());
        StartRoutine(EveryEndOfFrame());
        StartRoutine(AfterSeconds());
    }
    void Update() override {
        Note("Update");
        if (GetWorld().GetClock().FrameCount() == mDestroyInFrame) GetScene().Destroy(GetGameObject());
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    Routine EveryFrame() {
        for (;;) {
            co_await NextFrame{};
            Note("NextFrame");
        }
    }
    Routine EveryEndOfFrame() {
        for (;;) {
            co_await mEndOfFrame;
            Note("EndOfFrame");
        }
    }
    Routine AfterSeconds() {
        co_await WaitForSeconds{1.0f / 60.0f};
        Note("Seconds");
    }
    void Note(const char* event) {
        mJournal.push_back(fmt::format("{}:{}", GetWorld().GetClock().FrameCount(), event));
    }

    Journal& mJournal;
    int64_t mDestroyInFrame;
    WaitForEndOfFrame mEndOfFrame;
};

struct JournalHolder {
    Journal journal;
};

class FrameOrderTest : public JournalHolder, public TestSupport::WorldFixture {};

TEST_F(FrameOrderTest, RoutinesResumeBetweenTheHooksInTheirSteps) {
    Scene().CreateObject("recorder").AddComponent<FrameRecorder>(journal, 3);
    Step(4);
    EXPECT_EQ(journal, (Journal{
                           // frame 1: the waits begin in Start; the end of frame comes the same frame
                           "1:Start", "1:Update", "1:LateUpdate", "1:EndOfFrame",
                           // frame 2: timed waits resume after the per-frame hooks, in the order
                           // they began
                           "2:Update", "2:NextFrame", "2:Seconds", "2:LateUpdate", "2:EndOfFrame",
                           // frame 3: destroyed in Update, the object still lives through the frame
                           "3:Update", "3:NextFrame", "3:LateUpdate", "3:EndOfFrame", "3:OnDestroy",
                           // frame 4: nothing is left
                       }));
    EXPECT_EQ(World().GetScene().ObjectCount(), 0u);
}

} // namespace
