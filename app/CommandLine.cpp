/*
 * Turns the command line into RunOptions, builds the world and the helpers that feed it input,
 * runs it in a window or headless, and returns the exit status. Options are checked before the
 * data folder is locked; the recorder, log and world come after the lock. On each step one hook
 * drives the recorder, the script and the bot, with script and bot sharing one SessionTaps so that
 * the recorder hears their taps. Locals are destroyed in reverse order, so their order of
 * declaration is part of the design.
 */
#include "app/CommandLine.h"

#include "app/FixedStepLoop.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/ReplayStart.h"
#include "app/RunFolders.h"
#include "app/PlayerBot.h"
#include "app/ScriptCommands.h"
#include "app/SessionTaps.h"
#include "app/StateDigest.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "core/save/GeneralGameSettings.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <regex>

namespace WeldRun {
namespace {

constexpr int cUsageError = 2; // the exit status of every command-line error

// The whole text must match: "540x960" gives 540 and 960, while "5x960" or "540x960 " fails and
// leaves the options alone. At most five digits a side keeps stoi within the range of int.
bool ParseWindowSize(const std::string& text, RunOptions& options) {
    static const std::regex cSize(R"((\d{2,5})x(\d{2,5}))");
    std::smatch match;
    if (!std::regex_match(text, match, cSize)) return false;
    options.windowWidth = std::stoi(match[1]);
    options.windowHeight = std::stoi(match[2]);
    return true;
}

} // namespace

int RunFromCommandLine(int argc, char** argv, WindowRunnerFunction windowRunner, std::string_view version,
                       std::string_view revision) {
    RunOptions options;
    std::string windowSize;
    // Each option's text here is also its description in the man page (packaging/weldrun.6): a test
    // compares the two.
    CLI::App cli{"Weld Run: steer down the road, stack money, feed the stat gates, weld the seams."};
    cli.set_help_flag("-h,--help", "Print the options and exit");
    cli.add_flag("--headless", options.headless, "Run without a window at a fixed frame time");
    cli.add_option(
        "--frames", options.frames,
        "Game frames (fixed steps of 1/60 s) to run, then quit (default: until closed; 1 with --screenshot; 600 "
        "when headless)")
        ->option_text("N");
    cli.add_option("--fixed-dt", options.fixedDeltaTime,
                   "Headless display frame time in seconds, 0.001-0.1 (default 1/60); the game still steps 1/60 s")
        ->check(CLI::Range(0.001f, 0.1f))
        ->option_text("S");
    cli.add_option("--uneven-dt", options.unevenFrameSeed,
                   "Headless: display frame times from a mix of 5-50 ms drawn with this seed, instead of --fixed-dt")
        ->check(CLI::NonNegativeNumber)
        ->option_text("SEED");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress, the log (weldrun.log; the run before: weldrun.log.1) and "
                   "screenshots (default $XDG_DATA_HOME/weldrun, else ~/.local/share/weldrun)")
        ->option_text("DIR");
    cli.add_option("--content-dir", options.contentDir,
                   "Folder of the game's data (default $WELDRUN_CONTENT_DIR, else ../share/weldrun beside the "
                   "executable, else, in a developer's build, the source tree's content/)")
        ->option_text("DIR");
    cli.add_option("--remote-config", options.remoteConfig,
                   "Remote configuration file (default remote-config.json in the data folder)")
        ->option_text("FILE");
    cli.add_option("--script", options.script,
                   "Input script (JSON: touches, taps, commands, ad results); the window plays its touches over the "
                   "pointer until they are done, at the window's own size")
        ->check(CLI::ExistingFile)
        ->option_text("FILE");
    cli.add_option("--dump-state", options.dumpState,
                   "Write a JSON summary of the game state at the end (with a one-line \"digest\")")
        ->option_text("FILE");
    cli.add_option("--record", options.record,
                   "Write the session's input (window or headless) as an input script that --script replays "
                   "headless, with copies of the remote configuration and saved progress it began from beside it")
        ->option_text("FILE");
    cli.add_flag("--keep-replay-data", options.keepReplayData,
                 "Keep the new temporary data folder a recording replays in without --data-dir (named in the log)");
    // The range ends at 32 bits, so the later casts to uint32_t lose nothing, and negative values
    // stay free to mean "no seed given".
    cli.add_option("--seed", options.seed,
                   "The game's random seed (default: a new one each run; a recording keeps its own)")
        ->check(CLI::Range(int64_t{0}, int64_t{0xffffffff}))
        ->option_text("N");
    cli.add_option("--window", windowSize, "Window size in pixels, WxH (default 540x960)")->option_text("WxH");
    cli.add_option("--screenshot", options.screenshot,
                   "Window: write the last frame as a PNG file, then quit; fails without a display")
        ->option_text("FILE");
    cli.add_flag("--mute", options.mute, "No sound");
    cli.add_flag("--demo", options.demo, "Show the engine's demo scene instead of the game");
    cli.set_version_flag("--version", fmt::format("Weld Run {} (revision {})", version, revision),
                         "Print the game's version and the build's git revision, then quit");
    cli.add_flag("--verbose", options.verbose,
                 "Also show the game's debug trace lines (level numbers, level order, money lines, haptic pulses)");
    std::string autoplaySkill;
    // The value is optional, so a bare --autoplay leaves the text empty. The option pointer is
    // kept because only its count tells that apart from no --autoplay.
    CLI::Option* autoplay =
        cli.add_option("--autoplay", autoplaySkill,
                       "The player bot plays, at a skill from 0 (clumsy) to 1 (sharp), default 0.5: in the window as "
                       "an attract mode, headless for --levels levels; 'start': a player who only taps START (and "
                       "through the screens between levels), never steers or buys. Its aim noise follows --seed")
            ->expected(0, 1)
            ->option_text("[SKILL]");
    // Counting from 1 leaves 0 to mean "not given", which the checks after parsing depend on.
    cli.add_option("--levels", options.autoplayLevels,
                   "With --autoplay: levels the bot plays, then the run ends (default: 1 headless, no end in the window)")
        ->check(CLI::Range(1, 100000))
        ->option_text("N");
    cli.add_option("--autoplay-report", options.autoplayReport,
                   "With --autoplay: append a CSV line of figures per level won to this file")
        ->option_text("FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here with 0; CLI11's own errors take the game's usage status.
        return cli.exit(error) == 0 ? 0 : cUsageError;
    }

    // Set straight after parsing, so that log lines from the start-up below already follow it.
    Engine::Log::SetVerbose(options.verbose);
    if (autoplay->count() > 0) {
        options.autoplay = true;
        if (autoplaySkill == "start") {
            options.autoplaySteers = false;
        } else if (!autoplaySkill.empty()) {
            char* end = nullptr;
            const float skill = std::strtof(autoplaySkill.c_str(), &end);
            // Three refusals: no number at all, text left over (as in "0.5x"), or a value out of
            // range. The range test is negated because strtof accepts "nan", which fails both
            // comparisons and so is refused too.
            if (end == autoplaySkill.c_str() || *end != '\0' || !(skill >= 0.0f && skill <= 1.0f)) {
                std::fprintf(stderr, "--autoplay: expected a skill from 0 to 1, for example 0.5, or 'start'\n");
                return cUsageError;
            }
            options.autoplaySkill = skill;
        }
    }
    // Refused rather than ignored, so a forgotten --autoplay does not pass for a bot run.
    if (!options.autoplay && (options.autoplayLevels > 0 || !options.autoplayReport.empty())) {
        std::fprintf(stderr, "--levels and --autoplay-report need --autoplay\n");
        return cUsageError;
    }
    // Headless nobody can close the game, so a bot run without --levels gets one level; in the
    // window 0 stays and means no end.
    if (options.autoplay && options.headless && options.autoplayLevels == 0) options.autoplayLevels = 1;
    if (options.autoplay && options.headless && options.frames <= 0) {
        // A backstop only: the bot ends the run when its levels are won, or gives up on a stuck one.
        const float seconds = static_cast<float>(options.autoplayLevels) * (PlayerBot::cLevelSecondsLimit + 120.0f);
        // At 1/60 s the 120 spare seconds alone make 7200 frames a level. The cap of 2.0e9 keeps
        // the cast below int's limit of 2147483647 for many levels or a tiny frame time.
        options.frames = static_cast<int>(std::min(seconds / options.fixedDeltaTime, 2.0e9f));
    }

    if (!windowSize.empty() && !ParseWindowSize(windowSize, options)) {
        std::fprintf(stderr, "--window: expected WxH, for example 540x960\n");
        return cUsageError;
    }
    if (!options.screenshot.empty() && options.headless) {
        std::fprintf(stderr, "--screenshot needs the window; drop --headless\n");
        return cUsageError;
    }
    // The runner is null in a build without a window. Other runs fall back to headless, but a
    // screenshot cannot.
    if (!options.screenshot.empty() && !windowRunner) {
        std::fprintf(stderr, "--screenshot needs the window, and this build has none\n");
        return cUsageError;
    }

    // Loaded before any folder is locked or file opened for the run, so a bad script ends as a
    // plain usage error.
    InputScript script;
    if (!options.script.empty()) {
        std::string error;
        if (!InputScript::Load(options.script, script, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return cUsageError;
        }
    }
    std::string startError;
    // Comes before the seed is drawn and the data folder chosen, since both steps read the options
    // it is given.
    if (!PrepareRunStart(script, options, startError)) {
        std::fprintf(stderr, "%s\n", startError.c_str());
        return cUsageError;
    }
    // A negative seed means none was set. The drawn number is stored in the options so that the
    // recorder and the bot use the same one.
    if (options.seed < 0) options.seed = std::random_device{}();
    const TemporaryDataFolder replayFolder(options); // outlives the log file and the world

    const std::filesystem::path dataFolder = DataFolderOf(options.dataDir);
    // One game per data folder, for the whole run: two would write over each other's progress.
    Engine::DataFolderLock folderLock;
    // A folder in use is a failure to start, not a usage error, hence status 1.
    if (!folderLock.Acquire(dataFolder, startError)) {
        std::fprintf(stderr, "Weld Run cannot start: %s. Close the other game first, or give this one another "
                             "folder with --data-dir.\n",
                     startError.c_str());
        return 1;
    }
    InputRecorder recorder;
    if (!options.record.empty()) {
        const InputRecorder::Start start{static_cast<uint32_t>(options.seed), RemoteConfigFile(options, dataFolder),
                                         dataFolder / Engine::Preferences::cFileName};
        // Opened once the seed is final and the folder is ours, but before the world exists,
        // because the start names the configuration and progress files the session begins from.
        if (!recorder.Open(options.record, start, startError)) {
            std::fprintf(stderr, "%s\n", startError.c_str());
            return cUsageError;
        }
    }
    // Opened only under the lock: a second game turned away above never reaches the log of the one
    // still running.
    const RunLogFile logFile(dataFolder);
    // This too needs the lock, or it could remove a temporary file that another running game is
    // still writing.
    if (const int removed = Engine::RemoveLeftoverTemporaryFiles(dataFolder); removed > 0)
        Engine::Log::Info("removed {} temporary files left in '{}' by a run that was cut short", removed,
                          dataFolder.string());
    const std::filesystem::path contentFolder = FindContentFolder(options.contentDir);
    if (contentFolder.empty()) return 1;
    // The stamp reads and hashes every content file, so that cost is paid only when recording or
    // when the script came from a recording.
    if (recorder.IsOpen() || script.RecordedStart().present) {
        const BuildStamp here = BuildStamp::Here(version, revision, contentFolder);
        recorder.SetBuild(here);
        WarnOfAnotherBuild(script, here);
    }
    Zalt::Core::GeneralGameSettings settings; // read again by the game; here for the stored files' limit
    // The world takes its file size limit at construction, so the settings must be read before it
    // is built.
    if (!Zalt::Core::GeneralGameSettings::Load(contentFolder / Zalt::Core::GeneralGameSettings::File, settings)) {
        LogSettingsUnreadable(contentFolder / Zalt::Core::GeneralGameSettings::File);
        return 1;
    }

    // Declared before the world so that it is destroyed after it.
    std::unique_ptr<GameContext> context; // outlives the world
    auto world = std::make_unique<Engine::World>(
        Engine::WorldDesc{dataFolder, contentFolder, static_cast<size_t>(settings.MaxFileBytes)});
    if (!SetUpWorld(options, *world, context)) return 1;
    script.Attach(*world);
    RegisterScriptCommands(*world);
    recorder.Attach(*world);
    // Every tap of the session, the script's and the bot's, is recorded on its way to the UI.
    SessionTaps taps;
    // The observer holds the recorder by reference; the recorder is declared earlier and therefore
    // outlives the taps.
    taps.SetObserver([&recorder](Engine::World& w, const std::string& name) { recorder.RecordTap(w, name); });
    script.SetTaps(taps);
    std::unique_ptr<PlayerBot> bot; // destroyed before the world: it gives the world its touches back
    // The bot gets the same taps object as the script, and the run's seed, so its aim noise
    // repeats with --seed.
    if (options.autoplay)
        bot = std::make_unique<PlayerBot>(PlayerBot::Settings{options.autoplaySkill, options.autoplayLevels,
                                                              options.autoplayReport,
                                                              static_cast<uint32_t>(options.seed), &taps,
                                                              options.autoplaySteers});
    // The recorder goes first, so a tap made by the script or the bot in this step reaches it
    // after its own BeforeStep. Script and bot advance by the fixed step, not by the display's
    // frame time, which keeps their timing the same at any frame rate.
    const FrameHook beforeFrame = [&script, &recorder, &bot](Engine::World& w) {
        recorder.BeforeStep(w);
        script.BeforeFrame(w, FixedStepLoop::cStepSeconds);
        if (bot) bot->BeforeFrame(w, FixedStepLoop::cStepSeconds);
    };
    // The recording is closed whatever way the run ends; a recording not written whole fails it.
    const auto finish = [&](int result) {
        // The script's end work runs while the world still exists. Finish stands first in the
        // condition so that it is called even after a failed run; it can turn 0 into 1 but never
        // hides another status.
        script.AtEnd(*world);
        if (!recorder.Finish(*world) && result == 0) return 1;
        return result;
    };

    if (!options.headless) {
        if (!windowRunner) {
            Engine::Log::Info("this build has no window; running headless");
        } else {
            const int result = windowRunner(options, *world, beforeFrame);
            // Any result but "no display" means the window did run, so the session ends here.
            // Without a display the same world goes on to the headless run below, and finish has
            // not been called yet.
            if (result != cNoDisplayResult) {
                // The digest is taken before finish, so it shows the state as the last frame left
                // it.
                Engine::Log::Info("state digest: {}", StateDigest(*world));
                return finish(result);
            }
            // A picture was asked for: running headless would end "well" with nothing written.
            if (!options.screenshot.empty()) {
                Engine::Log::Error("--screenshot: no display available (set DISPLAY, or run under xvfb-run); "
                                   "nothing written");
                return 1;
            }
            Engine::Log::Info("no display available; running headless");
        }
    }
    const int result = finish(RunHeadless(options, *world, beforeFrame));
    // Checked after finish, so the recording is closed even when the bot fails. With a level
    // target, winning 2 of 3 gives status 1; with a target of 0 only the bot's own failure counts.
    if (bot && (bot->Failed() || (options.autoplayLevels > 0 && bot->LevelsWon() < options.autoplayLevels))) return 1;
    return result;
}

} // namespace WeldRun
