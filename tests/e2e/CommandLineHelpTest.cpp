// End to end: what the command line promises in --help, and a screenshot run that cannot open
// a window.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The exit code stays -1 unless the command ends by a normal exit, so a run that never started or
// was killed cannot pass for a success with code 0.
struct Result {
    int exitCode = -1;
    std::string out, err;
};

// Runs weldrun with `arguments` (quoted as needed) and no display at all.
Result RunWithoutDisplay(const fs::path& work, const std::string& arguments) {
    const fs::path out = work / "out.txt", err = work / "err.txt";
    // The env -u options clear the display variables for the child only; the test process keeps
    // its own. Paths are quoted here, but `arguments` goes in as written, so the shell splits it
    // into words.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(WELDRUN_BINARY) +
                                "' " + arguments + " > '" + out.string() + "' 2> '" + err.string() + "'";
    // std::system gives a wait status, not the exit code, hence the macros below.
    const int status = std::system(command.c_str());
    Result result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = TestSupport::ReadFile(out);
    result.err = TestSupport::ReadFile(err);
    return result;
}

// The help line of one option: from the option's name to the end of its description.
std::string HelpOf(const std::string& help, const std::string& option) {
    // The spaces on both sides keep "--script" from matching a longer option name or a mention
    // after a single space within a description.
    const size_t at = help.find("  " + option + " ");
    if (at == std::string::npos) return {};
    // Only a line break, two spaces and a dash end the entry, so wrapped description lines stay in
    // it; the last option runs to the end of the text.
    size_t end = help.find("\n  -", at + 1);
    return help.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(CommandLineHelp, SaysWhatTheWindowPlaysOfAScript) {
    TestSupport::TempFolder work;
    const Result help = RunWithoutDisplay(work.Path(), "--help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::string script = HelpOf(help.out, "--script");
    ASSERT_FALSE(script.empty()) << help.out;
    EXPECT_NE(script.find("touches"), std::string::npos) << script;
    EXPECT_NE(script.find("not its touches"), std::string::npos) << "the window skips touches\n" << script;
    const std::string screenshot = HelpOf(help.out, "--screenshot");
    // A missing option gives an empty string, which fails here too.
    EXPECT_NE(screenshot.find("display"), std::string::npos) << screenshot;
}

TEST(CommandLineHelp, AScreenshotWithoutADisplayFailsAndSaysWhy) {
    TestSupport::TempFolder work;
    const fs::path picture = work.Path() / "shot.png";
    const Result run = RunWithoutDisplay(work.Path(), "--frames 3 --data-dir '" + (work.Path() / "data").string() +
                                                          "' --screenshot '" + picture.string() + "'");
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    // The run must fail outright, not fall back to headless play.
    EXPECT_EQ(run.err.find("running headless"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(picture));
}

} // namespace
