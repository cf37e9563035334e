// End to end: what the command line promises in --help, that the man page says the same, the
// exit status of command-line errors, and a screenshot run that cannot open a window.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// An exitCode of -1 stands for a run that did not exit normally; a real exit status lies between 0
// and 255, so the two cannot be confused.
struct Result {
    int exitCode = -1;
    std::string out, err;
};

// Runs weldrun with `arguments` (quoted as needed) and no display at all.
Result RunWithoutDisplay(const fs::path& work, const std::string& arguments) {
    // Both names are the same on every call, so a second run in the same folder overwrites these
    // files; their text is therefore read into the Result before returning.
    const fs::path out = work / "out.txt", err = work / "err.txt";
    // The variables are removed for the child only, so the environment of the test process stays
    // as it is. The shell splits `arguments` into words, which makes "--frames many" an option and
    // its value.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(WELDRUN_BINARY) +
                                "' " + arguments + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    Result result;
    // std::system returns a wait status, not an exit code, so the macros have to unpack it before
    // it can be compared with 0 or 2.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = TestSupport::ReadFile(out);
    result.err = TestSupport::ReadFile(err);
    return result;
}

// The help line of one option: from the option's name to the end of its description.
std::string HelpOf(const std::string& help, const std::string& option) {
    // The two spaces before and the one after keep a longer option with the same beginning, or a
    // mention within a sentence, from matching.
    const size_t at = help.find("  " + option + " ");
    if (at == std::string::npos) return {};
    // Only a line that opens another option ends the text, so wrapped description lines stay in
    // it. The last option has no such line and takes everything up to the end.
    size_t end = help.find("\n  -", at + 1);
    return help.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Makes texts with different layout comparable: "  -h,  --help " becomes "-h,--help". Runs of
// white space shrink first, because the second step strips just one space from each end.
std::string Collapsed(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    text = std::regex_replace(text, std::regex("^ | $"), "");
    return std::regex_replace(text, std::regex(", "), ",");
}

// The options --help lists: "--frames N" -> its description.
std::map<std::string, std::string> HelpOptions(const std::string& help) {
    std::map<std::string, std::string> options;
    // Without an "Options:" heading find gives npos and substr throws, so the test fails instead
    // of comparing nothing.
    std::istringstream in(help.substr(help.find("Options:")));
    std::string tag;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  -", 0) == 0) {
            // The search starts behind the indent, and the next double space parts option from
            // description: "  --frames N  Text" gives the tag "--frames N". With no gap the whole
            // line is the tag and the description starts empty.
            const size_t gap = line.find("  ", 2);
            tag = Collapsed(line.substr(0, gap));
            options[tag] = gap == std::string::npos ? "" : line.substr(gap);
        } else if (!tag.empty() && line.rfind("   ", 0) == 0) {
            options[tag] += " " + line; // a description on the line after a long option
        }
    }
    // Collapsing waits until all lines are joined, since the joins themselves add extra spaces.
    for (auto& [name, description] : options) description = Collapsed(description);
    return options;
}

// The options the man page's OPTIONS section describes: each a .TP, a line with the option in
// bold (its value in italics), then its description as plain lines.
std::map<std::string, std::string> ManPageOptions(const std::string& page) {
    // Undoes two roff escapes, "\-" for a hyphen and "\e" for a backslash, so that the text can
    // equal the plain help.
    const auto plain = [](std::string text) {
        text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
        return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
    };
    std::map<std::string, std::string> options;
    std::istringstream in(page.substr(page.find(".SH OPTIONS")));
    // The section's own heading also starts with ".SH" and would end the loop at once, so it is
    // read beforehand.
    std::string heading;
    std::getline(in, heading);
    std::string tag;
    for (std::string line; std::getline(in, line) && line.rfind(".SH", 0) != 0;) {
        if (line == ".TP") {
            std::getline(in, line);
            // Drops the font macro and the quotes: `.BI "--frames " N` becomes `--frames  N`,
            // which Collapsed turns into the tag "--frames N" that HelpOptions builds.
            line = std::regex_replace(line, std::regex(R"(^\.[BIR]+ |")"), "");
            tag = Collapsed(plain(line));
            // Creates the entry even when no description follows, so such an option is compared
            // and not taken for missing.
            options[tag];
        } else if (!tag.empty()) {
            options[tag] += " " + plain(line);
        }
    }
    for (auto& [name, description] : options) description = Collapsed(description);
    return options;
}

TEST(CommandLineHelp, TheManPageDescribesEveryOptionAsHelpDoes) {
    TestSupport::TempFolder work;
    const Result help = RunWithoutDisplay(work.Path(), "--help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::map<std::string, std::string> helpOptions = HelpOptions(help.out);
    const std::map<std::string, std::string> manOptions =
        ManPageOptions(TestSupport::ReadFile(fs::path(WELDRUN_TEST_DIR) / "../packaging/weldrun.6"));
    // Guards against a parser that finds nothing: two empty maps would agree and the test would
    // pass.
    ASSERT_GT(helpOptions.size(), 10u) << help.out;
    for (const auto& [option, description] : helpOptions) {
        const auto man = manOptions.find(option);
        if (man == manOptions.end()) {
            ADD_FAILURE() << "packaging/weldrun.6 does not describe " << option;
            // Goes on after a missing option, so one run of the test names every difference.
            continue;
        }
        EXPECT_EQ(man->second, description) << option << ": the man page and --help differ";
    }
    // The loop above cannot see options that only the man page has, so this one looks in the other
    // direction.
    for (const auto& [option, description] : manOptions)
        EXPECT_TRUE(helpOptions.contains(option)) << "the man page describes " << option << ", which --help lacks";
}

TEST(CommandLineHelp, CommandLineErrorsExitWithTwo) {
    TestSupport::TempFolder work;
    // Appended to every case, so that a run that gets as far as using its data folder stays inside
    // the temporary one.
    const std::string data = " --data-dir '" + (work.Path() / "data").string() + "'";
    struct Case {
        std::string arguments;
        int exitCode;
    };
    for (const Case& run : std::vector<Case>{{"--help", 0},
                                             {"--version", 0},
                                             {"--no-such-option", 2},
                                             {"--frames many", 2},
                                             {"--fixed-dt 1", 2},
                                             {"--seed -1", 2},
                                             {"--script '" + (work.Path() / "missing.json").string() + "'", 2},
                                             {"--window 540", 2},
                                             {"--autoplay 2", 2},
                                             {"--levels 3", 2},
                                             {"--headless extra", 2}}) {
        const Result result = RunWithoutDisplay(work.Path(), run.arguments + data);
        EXPECT_EQ(result.exitCode, run.exitCode) << run.arguments << "\n" << result.err;
        if (run.exitCode == 2) {
            EXPECT_FALSE(result.err.empty()) << run.arguments << ": no word of what is wrong";
        }
    }
}

TEST(CommandLineHelp, SaysWhatTheWindowPlaysOfAScript) {
    TestSupport::TempFolder work;
    const Result help = RunWithoutDisplay(work.Path(), "--help");
    ASSERT_EQ(help.exitCode, 0) << help.err;
    const std::string script = HelpOf(help.out, "--script");
    // HelpOf returns an empty text for an unlisted option; stopping here tells that apart from
    // wrong wording.
    ASSERT_FALSE(script.empty()) << help.out;
    EXPECT_NE(script.find("touches"), std::string::npos) << script;
    EXPECT_NE(script.find("window plays its touches"), std::string::npos) << "the window plays touches\n" << script;
    const std::string screenshot = HelpOf(help.out, "--screenshot");
    EXPECT_NE(screenshot.find("display"), std::string::npos) << screenshot;
}

TEST(CommandLineHelp, AScreenshotWithoutADisplayFailsAndSaysWhy) {
    TestSupport::TempFolder work;
    const fs::path picture = work.Path() / "shot.png";
    const Result run = RunWithoutDisplay(work.Path(), "--frames 3 --data-dir '" + (work.Path() / "data").string() +
                                                          "' --screenshot '" + picture.string() + "'");
    // Any failure status will do here; the checks on the error text below pin down the reason.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("--screenshot"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    // A fallback to a headless run would leave the user without the picture asked for, so that
    // message must not appear.
    EXPECT_EQ(run.err.find("running headless"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(picture));
}

} // namespace
