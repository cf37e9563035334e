// The log file: lines with their level, owner-only, the previous run kept as .1, warnings and errors
// on disk at once, every line within a second, a symbolic link left alone.
#include "engine/core/Log.h"
#include "engine/core/LogFile.h"
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using TestSupport::ReadFile;

class LogFileTest : public ::testing::Test {
protected:
    // The log is shared by the whole process, so what is switched off here has to be switched on
    // again in TearDown for the tests that follow.
    void SetUp() override { Engine::Log::SetConsoleEnabled(false); }
    void TearDown() override {
        // Also runs after tests that closed the file themselves or never opened one, so CloseFile
        // must accept having nothing to close.
        Engine::Log::CloseFile();
        Engine::Log::SetConsoleEnabled(true);
    }
    fs::path File() const { return mWork.Path() / "weldrun.log"; }
    void Open() {
        std::string error;
        ASSERT_TRUE(Engine::Log::OpenFile(File(), error)) << error;
    }

private:
    // Destroyed after TearDown, so the log file is closed before its folder object goes.
    TestSupport::TempFolder mWork;
};

TEST_F(LogFileTest, WritesEachLineWithItsLevelOwnerOnly) {
    Open();
    Engine::Log::Info("first {}", 1);
    Engine::Log::Warning("second");
    Engine::Log::Error("third");
    Engine::Log::CloseFile();
    Engine::Log::Info("after the close");

    const std::string text = ReadFile(File());
    EXPECT_NE(text.find("[info] first 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] second\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] third\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the close"), std::string::npos) << text;
    struct stat status {};
    ASSERT_EQ(::stat(File().c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type; 0600 lets the owner read and
    // write and gives nobody else access.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, KeepsThePreviousRunAsDotOneAndDropsTheOneBefore) {
    // Three runs are the fewest that show the drop: the second moves "run one" to .1, and the
    // third replaces it there with "run two".
    for (const char* run : {"run one", "run two", "run three"}) {
        Open();
        Engine::Log::Info("{}", run);
        Engine::Log::CloseFile();
    }
    const std::string current = ReadFile(File());
    // += appends to the name itself and gives weldrun.log.1, where /= would name a file inside a
    // folder.
    const std::string previous = ReadFile(fs::path(File()) += ".1");
    EXPECT_NE(current.find("run three"), std::string::npos) << current;
    EXPECT_EQ(current.find("run two"), std::string::npos) << current;
    EXPECT_NE(previous.find("run two"), std::string::npos) << previous;
    EXPECT_EQ(previous.find("run one"), std::string::npos) << previous;
    EXPECT_FALSE(fs::exists(fs::path(File()) += ".2"));
    struct stat status {};
    ASSERT_EQ(::stat(File().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(LogFileTest, WarningAndErrorLinesAreOnDiskBeforeTheFileCloses) {
    // Read while the file is still open: a crash after a warning or an error must not lose it.
    for (const Engine::Log::Level level : {Engine::Log::Level::Warning, Engine::Log::Level::Error}) {
        Open();
        Engine::Log::Info("buffered");
        Engine::Log::Write(level, "the save store is damaged");
        const std::string text = ReadFile(File());
        EXPECT_NE(text.find("buffered"), std::string::npos) << text;
        EXPECT_NE(text.find("] the save store is damaged"), std::string::npos) << text;
        Engine::Log::CloseFile();
    }
}

// A kill loses at most the last second: plain lines reach the file on their own, with no later
// line or close to push them out.
TEST_F(LogFileTest, PlainLinesReachTheDiskWithinASecond) {
    Open();
    Engine::Log::Info("a quiet line");
    std::string text;
    for (int i = 0; i < 20 && text.find("a quiet line") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        text = ReadFile(File());
    }
    EXPECT_NE(text.find("[info] a quiet line"), std::string::npos) << "not on disk after a second";
}

// A link in the log's place is neither followed, nor kept as .1, nor replaced.
TEST_F(LogFileTest, ASymbolicLinkInTheLogsPlaceIsLeftAlone) {
    const fs::path target = File().parent_path() / "elsewhere.txt";
    TestSupport::WriteFile(target, "someone's notes\n");
    fs::create_symlink(target, File());
    std::string error;
    EXPECT_FALSE(Engine::Log::OpenFile(File(), error));
    EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
    Engine::Log::Info("not for the notes");
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_FALSE(fs::exists(fs::path(File()) += ".1"));
    EXPECT_EQ(ReadFile(target), "someone's notes\n");
}

TEST_F(LogFileTest, AFolderThatCannotHoldTheFileIsAnError) {
    std::string error;
    // OpenFile does not create missing folders. It fails, and the message has to contain the path
    // so the cause can be found.
    EXPECT_FALSE(Engine::Log::OpenFile(File().parent_path() / "no-such-folder" / "weldrun.log", error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    Engine::Log::Info("still logging"); // no file: the line goes nowhere but the console
}

} // namespace
