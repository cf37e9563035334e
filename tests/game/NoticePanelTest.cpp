// The player is told, once, in a notice that takes no taps and goes by itself: progress that could
// not be read (a copy was kept), and progress that cannot be saved, with why.
#include "support/GameFixture.h"

#include "ui/framework/UIManager.h"
#include "ui/panels/NoticePanel.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

#include <string>

using namespace Zalt::Core;

namespace {

class NoticePanelTest : public TestSupport::GameFixture {
protected:
    NoticePanel& Notice() { return *Service<UIManager>()->FindPanel<NoticePanel>(); }
    std::string Title() { return Notice()._title->text; }
    std::string Message() { return Notice()._message->text; }
};

TEST_F(NoticePanelTest, ADamagedSaveIsToldOnceAndTheNoticeGoesByItself) {
    WriteStoredSave("{\"ID\": [{\"K\": \"Level\", \"V\": 4}], \"FD\": 7}");
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Notice().IsPanelOpen(); }));
    EXPECT_EQ(Title(), "SAVE DAMAGED");
    EXPECT_NE(Message().find("A copy of it was kept"), std::string::npos) << Message();
    EXPECT_FALSE(Notice()._canvasGroup->blocksRaycasts) << "the notice is never in the player's way";
    ASSERT_TRUE(StepUntil([&] { return !Notice().IsPanelOpen(); }, static_cast<int>(NoticePanel::cShowSeconds * 60) + 5));
    Step(600);
    EXPECT_FALSE(Notice().IsPanelOpen()) << "once a run";
}

TEST_F(NoticePanelTest, ASaveThatFailsInPlayIsToldWithWhy) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_FALSE(Notice().IsPanelOpen()) << "nothing to tell on a sound start";
    // The data folder turns into a plain file: no save can be written any more (even as root).
    std::filesystem::remove_all(DataPath());
    TestSupport::WriteTextFile(DataPath(), "in the way");
    Data().SetValue<int>(DataManager::Money, 1234);
    World().Prefs().Flush(); // the writer's thread has tried (frames alone take no real time)
    ASSERT_TRUE(StepUntil([&] { return Notice().IsPanelOpen(); }, 5));
    EXPECT_EQ(Title(), "PROGRESS NOT SAVED");
    EXPECT_NE(Message().find("cannot be saved"), std::string::npos) << Message();
    EXPECT_EQ(NoticePanel::SaveFailureWords("cannot write 'x': No space left on device"),
              "the device's storage is full");
    EXPECT_EQ(NoticePanel::SaveFailureWords("cannot create 'x': Read-only file system"),
              "the game's folder is read-only");
    std::filesystem::remove(DataPath());
    std::filesystem::create_directories(DataPath()); // the fixture's shutdown saves once more
}

} // namespace
