// End to end: the game against what another process, a signal or a hostile data folder does to
// it. Two games on one folder, SIGTERM and SIGINT, symbolic links in the data folder, left-over
// temporary files, a missing or damaged settings asset.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Wins level after level (one every 0.3 s of game time), so the save changes all the time.
std::string ManyLevelsHostileScript() {
    // Each win is followed 0.1 s later by its "next": the first pair is at 0.5 and 0.6, the last
    // at 120.2 and 120.3.
    json actions = json::array();
    for (int k = 0; k < 400; ++k) {
        actions.push_back({{"at", 0.5 + 0.3 * k}, {"command", "win"}});
        actions.push_back({{"at", 0.6 + 0.3 * k}, {"command", "next"}});
    }
    return json{{"actions", actions}}.dump();
}

// A headless game started in the background, its standard output and error in files.
class BackgroundGame {
public:
    // Returns as soon as the child is forked, while the game may still be starting. Tests that
    // signal it or rely on its files must first wait for a sign of life, as they do with
    // WaitForFile.
    BackgroundGame(const fs::path& work, const std::string& name, const std::vector<std::string>& arguments)
        : mOut(work / (name + ".out")), mErr(work / (name + ".err")) {
        mPid = ::fork();
        if (mPid == 0) {
            std::vector<std::string> all = {WELDRUN_BINARY, "--headless"};
            all.insert(all.end(), arguments.begin(), arguments.end());
            // These pointers lead into the strings of `all`, which must not change or go away
            // before execv. The list has to end with a null pointer.
            std::vector<char*> argv;
            argv.reserve(all.size() + 1);
            for (std::string& argument : all) argv.push_back(argument.data());
            argv.push_back(nullptr);
            // The child leaves with _exit, so it neither runs the test process's exit handlers nor
            // flushes its copied output buffers. Wait then reports 126 for a failed redirection
            // and 127 for a failed start, as execv returns only on failure.
            if (!::freopen(mOut.c_str(), "w", stdout) || !::freopen(mErr.c_str(), "w", stderr)) ::_exit(126);
            ::execv(WELDRUN_BINARY, argv.data());
            ::_exit(127);
        }
    }
    // A failed ASSERT leaves the test early; this ends and reaps a game nobody waited for, so it
    // does not run on in a folder being deleted. For that the TempFolder must be declared before
    // the game, as it is then destroyed after it.
    ~BackgroundGame() {
        if (mPid > 0 && !mDone) {
            ::kill(mPid, SIGKILL);
            Wait();
        }
    }
    // A copy would be a second owner of the same process and would kill or wait for it twice.
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    void Signal(int signal) const { ::kill(mPid, signal); }
    // The exit code, or -(signal) when a signal ended it.
    int Wait() {
        int status = 0;
        ::waitpid(mPid, &status, 0);
        // Once reaped, the process number may be given to another process, so the destructor must
        // not send a signal to it any more.
        mDone = true;
        // A game ended by SIGKILL gives -9, so death by a signal never looks like an exit code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    std::string Out() const { return TestSupport::ReadFile(mOut); }
    std::string Err() const { return TestSupport::ReadFile(mErr); }

private:
    fs::path mOut, mErr;
    pid_t mPid = -1;
    bool mDone = false;
};

// Waits (up to 20 s) until the file exists.
bool WaitForFile(const fs::path& file) {
    for (int i = 0; i < 400; ++i) {
        // Shows only that the file is there, not that its contents are complete.
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// Throws when the stored text cannot be read as expected, which the ASSERT_NO_THROW below relies
// on.
int StoredHostileLevel(const fs::path& data) {
    return TestSupport::SavedValue(TestSupport::StoredSaveStore(data), "ID", "Level").get<int>();
}

TEST(HostileDataTest, ASecondGameOnTheSameFolderIsRefusedAndTheSaveStaysWhole) {
    TestSupport::TempFolder work;
    const fs::path data = work.Path() / "data";
    const fs::path script = work.Path() / "levels.json";
    TestSupport::WriteFile(script, ManyLevelsHostileScript());
    // The frame count is set far beyond what the test waits for, so that the signal and not the
    // count ends the first game.
    const std::vector<std::string> arguments = {"--frames", "100000", "--data-dir", data.string(), "--script",
                                                script.string()};
    BackgroundGame first(work.Path(), "first", arguments);
    // The saved file shows that the first game is up and using the folder. Started sooner, the
    // second game might get there first and the roles would be swapped.
    ASSERT_TRUE(WaitForFile(data / "preferences.json")) << first.Err();
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // a few levels in

    BackgroundGame second(work.Path(), "second", arguments);
    // No signal is sent to the second game: it has to give up by itself, and Wait blocks until it
    // does.
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Err().find("in use by another game"), std::string::npos) << second.Err();
    EXPECT_FALSE(fs::exists(data / "weldrun.log.1")) << "the second game must not touch the first one's log";

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Err();
    int level = 0;
    ASSERT_NO_THROW(level = StoredHostileLevel(data)) << TestSupport::ReadFile(data / "preferences.json");
    EXPECT_GT(level, 1) << "the first game's progress is kept";
    // A left-over temporary file would mean that the stop cut a write short.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path() << " left behind";

    // Once the first game has ended, the folder is free again.
    BackgroundGame third(work.Path(), "third", {"--frames", "10", "--data-dir", data.string()});
    // This run has no script and so wins nothing, which is why the stored level must be exactly
    // the one read before.
    EXPECT_EQ(third.Wait(), 0) << third.Err();
    EXPECT_EQ(StoredHostileLevel(data), level);
}

// SIGTERM and SIGINT end a headless run as a closed window does: the summary with its digest, the
// state dump, the last save and the log's last line.
TEST(HostileDataTest, SigtermAndSigintEndAHeadlessRunCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        // Each signal gets a fresh folder, so the files found afterwards come from this run and
        // not from the one before.
        TestSupport::TempFolder work;
        const fs::path data = work.Path() / "data";
        const fs::path dump = work.Path() / "dump.json";
        const fs::path script = work.Path() / "levels.json";
        TestSupport::WriteFile(script, ManyLevelsHostileScript());
        BackgroundGame game(work.Path(), "game",
                            {"--frames", "100000", "--data-dir", data.string(), "--script", script.string(),
                             "--dump-state", dump.string()});
        ASSERT_TRUE(WaitForFile(data / "preferences.json")) << game.Err();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        game.Signal(signal);
        // A game that did not handle the signal would be ended by it, and Wait would give -15 for
        // SIGTERM or -2 for SIGINT.
        EXPECT_EQ(game.Wait(), 0) << game.Err();
        EXPECT_NE(game.Out().find("state digest: "), std::string::npos) << game.Out();
        ASSERT_TRUE(fs::exists(dump));
        const json state = json::parse(TestSupport::ReadFile(dump));
        // The dump holds the level in memory at the end and the file the one on disk; they differ
        // if the last win was not saved.
        EXPECT_EQ(state["level"]["level"].get<int>(), StoredHostileLevel(data)) << "the last save reached the disk";
        const std::string log = TestSupport::ReadFile(data / "weldrun.log");
        EXPECT_NE(log.find(signal == SIGTERM ? "SIGTERM received" : "SIGINT received"), std::string::npos) << log;
    }
}

mode_t ModeOf(const fs::path& path) {
    // Zeroed first, so a failed stat gives mode 0 and the comparison with 0644 fails. The mask
    // drops the file type bits and keeps the permissions.
    struct stat info{};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(HostileDataTest, SymbolicLinksInTheDataFolderAreReportedAndLeftAlone) {
    TestSupport::TempFolder work;
    const fs::path data = work.Path() / "data";
    fs::create_directories(data);
    const std::vector<std::string> names = {"analytics.jsonl", "weldrun.log", "preferences.json",
                                            "remote-config.json"};
    for (const std::string& name : names) {
        const fs::path target = work.Path() / ("outside-" + name);
        // The mode is set explicitly afterwards, because that of a new file depends on the umask
        // and the test later expects exactly 0644.
        TestSupport::WriteFile(target, "not the game's\n");
        ::chmod(target.c_str(), 0644);
        fs::create_symlink(target, data / name);
    }
    const TestSupport::GameRun run = TestSupport::RunWeldrun(work.Path(), 120, data);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const fs::path target = work.Path() / ("outside-" + name);
        // Contents, mode and link are checked separately: a game could write through the link,
        // change the target's permissions, or replace the link with a file of its own.
        EXPECT_EQ(TestSupport::ReadFile(target), "not the game's\n");
        EXPECT_EQ(ModeOf(target), 0644u);
        EXPECT_TRUE(fs::is_symlink(data / name));
        EXPECT_NE(run.log.find("'" + (data / name).string() + "' is a symbolic link"), std::string::npos) << run.log;
    }
}

TEST(HostileDataTest, TemporaryFilesOfARunCutShortAreRemovedAtTheNextStart) {
    TestSupport::TempFolder work;
    const fs::path data = work.Path() / "data";
    const std::vector<std::string> leftovers = {"Save.damaged-20270104T101010Z-copy.4242-1.tmp",
                                                "preferences.json.4242-7.tmp", "preferences.json.tmp"};
    for (const std::string& name : leftovers) TestSupport::WriteFile(data / name, "half a fi");
    // The link's name ends in .tmp like the left-overs, so a clean-up going by name alone would
    // remove it, or touch the file outside that it points to.
    TestSupport::WriteFile(work.Path() / "elsewhere.tmp", "someone else's");
    fs::create_symlink(work.Path() / "elsewhere.tmp", data / "link.tmp");

    const TestSupport::GameRun run = TestSupport::RunWeldrun(work.Path(), 30, data);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(data / name)) << name;
    // is_symlink looks at the link itself, whereas exists would follow it to the target.
    EXPECT_TRUE(fs::is_symlink(data / "link.tmp")) << "a link is not the game's to remove";
    EXPECT_EQ(TestSupport::ReadFile(work.Path() / "elsewhere.tmp"), "someone else's");
}

TEST(HostileDataTest, AMissingOrDamagedSettingsAssetEndsTheStartWithAnErrorNotAnAbort) {
    // An empty text means that the file is deleted, not written empty. The other two cases differ:
    // one is not valid JSON, the other is valid but has a number under "IntegerData".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing", ""}, {"cut short", "{\"FrameRate\": "}, {"wrong field", "{\"IntegerData\": 5}"}};
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TestSupport::TempFolder work;
        const fs::path content = work.Path() / "content";
        // The damage is done to a copy, so the content folder that other tests use stays whole.
        fs::copy(WELDRUN_CONTENT_DIR, content, fs::copy_options::recursive);
        const fs::path settings = content / "settings" / "GeneralGameSettings.json";
        if (text.empty())
            fs::remove(settings);
        else
            TestSupport::WriteFile(settings, text);
        const TestSupport::GameRun run =
            TestSupport::RunWeldrun(work.Path(), 60, work.Path() / "data", "--content-dir '" + content.string() + "'");
        // An abort would end the game by a signal and not with status 1.
        EXPECT_EQ(run.exitCode, 1) << run.log;
        EXPECT_NE(run.log.find("the game's settings '" + settings.string() + "' are missing or damaged"),
                  std::string::npos)
            << run.log;
        // "terminate called" is what the GNU C++ library prints when an exception is caught by
        // nobody.
        EXPECT_EQ(run.log.find("terminate called"), std::string::npos) << run.log;
    }
}

} // namespace
