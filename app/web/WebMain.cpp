// The browser build's entry: the game in the page's canvas, stepped 1/60 s at a time by the
// desktop's fixed-step loop and drawn once per browser frame.
// The page (app/web/page/) passes the arguments: --remote-config FILE (the remote-config.json
// served beside the page, when there is one), --script FILE, --fixed-dt S and --steps-per-frame N
// (tests), --mute.
#include "app/FixedStepLoop.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/ReplayStart.h"
#include "app/RunFolders.h"
#include "app/RenderQuality.h"
#include "app/ScriptCommands.h"
#include "app/web/WebCanvas.h"
#include "app/web/WebHaptics.h"
#include "app/web/WebInputBackend.h"
#include "app/web/WebStorage.h"
#include "app/window/OpenAlAudioBackend.h"
#include "app/window/WindowRenderer.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace WeldRun {
namespace {

constexpr const char* cContentFolder = "/content";
constexpr const char* cContentHashFile = "/content.hash"; // scripts/web-pack.py
constexpr int cMaxStepsPerFrame = 16;
constexpr float cMaxFrameTime = 0.1f; // seconds; a tab that was in the background does not replay its absence

struct WebOptions {
    RunOptions run;
    bool fixedStep = false; // --fixed-dt given: every browser frame counts as run.fixedDeltaTime of display time
    int stepsPerFrame = 1;  // --steps-per-frame: display frames of --fixed-dt per browser frame (tests fast-forward)
    int quality = -1;       // --quality N: the render quality level, kept (measurements); -1 follows the frame rate
};

bool ParseOptions(int argc, char** argv, WebOptions& options) {
    for (int n = 1; n < argc; ++n) {
        const std::string_view name = argv[n];
        const bool hasValue = n + 1 < argc;
        if (name == "--mute") {
            options.run.mute = true;
        } else if (name == "--remote-config" && hasValue) {
            options.run.remoteConfig = argv[++n];
        } else if (name == "--script" && hasValue) {
            options.run.script = argv[++n];
        } else if (name == "--fixed-dt" && hasValue) {
            const char* text = argv[++n];
            char* end = nullptr;
            const float seconds = std::strtof(text, &end);
            if (end == text || *end != '\0' || !(seconds > 0.0f && seconds <= cMaxFrameTime)) {
                Engine::Log::Error("--fixed-dt: expected seconds in (0, {}], got '{}'", cMaxFrameTime, text);
                return false;
            }
            options.run.fixedDeltaTime = seconds;
            options.fixedStep = true;
        } else if (name == "--steps-per-frame" && hasValue) {
            const char* text = argv[++n];
            char* end = nullptr;
            const long steps = std::strtol(text, &end, 10);
            if (end == text || *end != '\0' || steps < 1 || steps > cMaxStepsPerFrame) {
                Engine::Log::Error("--steps-per-frame: expected 1 to {}, got '{}'", cMaxStepsPerFrame, text);
                return false;
            }
            options.stepsPerFrame = static_cast<int>(steps);
        } else if (name == "--quality" && hasValue) {
            const char* text = argv[++n];
            char* end = nullptr;
            const long level = std::strtol(text, &end, 10);
            if (end == text || *end != '\0' || level < 0 || level >= RenderQualityGovernor::LevelCount()) {
                Engine::Log::Error("--quality: expected 0 to {}, got '{}'", RenderQualityGovernor::LevelCount() - 1, text);
                return false;
            }
            options.quality = static_cast<int>(level);
        } else {
            Engine::Log::Error("unknown page argument '{}'", name);
            return false;
        }
    }
    return true;
}

// What a recording made on the desktop is compared with: the content as it is in the sources
// (its hash packed beside it; the packed copy is written compactly). The page knows no version or
// revision, which would give every commit a new download.
BuildStamp ThisBuild() {
    std::ifstream in(cContentHashFile);
    std::string hash;
    in >> hash;
    return {{}, {}, hash};
}

// Times the renderer apart from the rest of the frame (the page's frame-cost figures).
class TimedRenderer final : public Engine::Renderer {
public:
    explicit TimedRenderer(Engine::Renderer& inner) : mInner(inner) {}
    void Render(Engine::World& world) override {
        const double start = emscripten_get_now();
        mInner.Render(world);
        lastMilliseconds = emscripten_get_now() - start;
    }
    double lastMilliseconds = 0.0;

private:
    Engine::Renderer& mInner;
};

// Everything the page's game holds for the life of the page.
class WebGame {
public:
    WebOptions options;
    std::unique_ptr<GameContext> context; // outlives the world
    std::unique_ptr<Engine::World> world;
    InputScript script;
    WebCanvas canvas;
    std::unique_ptr<WindowRenderer> renderer;
    std::unique_ptr<TimedRenderer> timedRenderer;
    std::unique_ptr<FixedStepLoop> loop;
    Engine::ScriptedInputBackend* scriptedInput = nullptr; // the script's touches, when it has any
    double previousFrame = 0.0;
    bool ended = false;
    // The page holds the game while it is hidden, and while a pause screen of the page (tap to go
    // on, or the hint to turn a phone upright) waits for the player: the game pauses as on the
    // desktop (PauseReason HiddenPage, PauseScreen), so the run stands where it was and goes on
    // from there, and the sound's context is suspended.
    bool held = false;

    // Frame figures for the page: frames run, and milliseconds of the last and of all frames:
    // the game's own work (steps and the drawing calls) and the real interval from one browser
    // frame to the next (requestAnimationFrame to requestAnimationFrame), GPU and browser included.
    long frames = 0;
    double lastStepMilliseconds = 0.0, totalStepMilliseconds = 0.0, totalRenderMilliseconds = 0.0;
    double lastIntervalMilliseconds = 0.0, totalIntervalMilliseconds = 0.0;
    RenderQualityGovernor governor;
    bool qualityPending = false; // a new quality waits for a moment with no finger down

    bool Start(int argc, char** argv);
    void Frame();
    enum class HoldReason { None = 0, HiddenPage = 1, PauseScreen = 2 };
    void Hold(HoldReason why);

private:
    void StartSound();
};

bool WebGame::Start(int argc, char** argv) {
    if (!ParseOptions(argc, argv, options)) return false;
    if (!options.run.script.empty()) {
        std::string error;
        if (!InputScript::Load(options.run.script, script, error)) {
            Engine::Log::Error("{}", error);
            return false;
        }
    }
    // A recording starts from its copies (the page's remote configuration is not asked for), in a
    // data folder of its own in memory: the player's saved progress in IndexedDB is never touched
    // by a replay.
    if (script.RecordedStart().present) options.run.remoteConfig.clear();
    std::string startError;
    if (!PrepareRunStart(script, options.run, startError)) {
        Engine::Log::Error("{}", startError);
        return false;
    }
    if (options.quality >= 0) canvas.SetQuality(RenderQualityGovernor::Level(options.quality));
    if (!canvas.Open()) return false;

    const bool replaysRecording = script.RecordedStart().present;
    if (!replaysRecording) options.run.dataDir = WebStorage::cDataFolder;
    // The content is packed at /content; the same lookup as the desktop's checks that it is whole.
    const std::filesystem::path content = FindContentFolder(cContentFolder);
    if (content.empty()) return false;
    WarnOfAnotherBuild(script, ThisBuild());
    world = std::make_unique<Engine::World>(Engine::WorldDesc{options.run.dataDir, content});
    // Every save store write is kept at once and reaches IndexedDB, not only the memory copy of
    // the folder; a replay's folder (under /tmp) stays in memory.
    if (!replaysRecording) world->Prefs().SetSavedListener([this] { WebStorage::Keep(world->Prefs().File()); });
    if (!SetUpWorld(options.run, *world, context)) return false;
    script.Attach(*world);
    RegisterScriptCommands(*world);

    scriptedInput = dynamic_cast<Engine::ScriptedInputBackend*>(&world->GetInput().Backend());
    if (!scriptedInput) {
        // Browsers keep sound locked until the player's first gesture: sound starts there.
        world->GetInput().SetBackend(std::make_unique<WebInputBackend>(canvas, [this] { StartSound(); }));
    }
    if (auto haptics = WebHapticsBackend::Open())
        world->GetHaptics().SetBackend(std::move(haptics));
    else
        Engine::Log::Info("haptics: this browser cannot vibrate; pulses are logged");

    renderer = std::make_unique<WindowRenderer>(canvas);
    timedRenderer = std::make_unique<TimedRenderer>(*renderer);
    // A recording runs to its last step, as on the desktop.
    loop = std::make_unique<FixedStepLoop>(*world, std::max(options.run.frames, 0), [this](Engine::World& w) {
        script.BeforeFrame(w, FixedStepLoop::cStepSeconds);
    });
    if (!replaysRecording) WebStorage::Flush(); // a damaged save set aside at start-up is kept in IndexedDB too
    return true;
}

void WebGame::StartSound() {
    if (options.run.mute) return;
    const char* why = nullptr;
    if (auto audio = OpenAlAudioBackend::Open(why)) {
        world->Audio().SetBackend(std::move(audio));
        // The audio context was made inside the gesture; some browsers still start it suspended.
        EM_ASM({
            if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state === 'suspended')
                AL.currentCtx.audioCtx.resume();
        });
    } else {
        Engine::Log::Info("sound is off: {}", why);
    }
}

void WebGame::Hold(HoldReason why) {
    world->Pauses().Set(Engine::PauseReason::HiddenPage, why == HoldReason::HiddenPage);
    world->Pauses().Set(Engine::PauseReason::PauseScreen, why == HoldReason::PauseScreen);
    const bool hold = why != HoldReason::None;
    if (hold == held) return;
    held = hold;
    Engine::Log::Info("page: the game is {}", hold ? "held (hidden, or under a pause screen)" : "going on");
    // The context exists once the first gesture started the sound. Resuming it is allowed here:
    // the page calls this from the player's tap.
    EM_ASM(
        {
            if (typeof AL === 'undefined' || !AL.currentCtx) return;
            var context = AL.currentCtx.audioCtx;
            if ($0 && context.state === 'running') context.suspend();
            if (!$0 && context.state !== 'running') context.resume();
        },
        hold ? 1 : 0);
}

void WebGame::Frame() {
    if (ended) return;
    const double now = emscripten_get_now();
    const double frameSeconds = frames == 0 ? FixedStepLoop::cStepSeconds : (now - previousFrame) / 1000.0;
    if (frames > 0) {
        lastIntervalMilliseconds = now - previousFrame;
        totalIntervalMilliseconds += lastIntervalMilliseconds;
        if (options.quality < 0 && governor.AddFrame(lastIntervalMilliseconds)) qualityPending = true;
    }
    previousFrame = now;
    // The drawing buffer's size changes the touch pixels: not under a finger.
    if (qualityPending && world->GetInput().TouchCount() == 0) {
        canvas.SetQuality(governor.Current());
        qualityPending = false;
    }

    // A script that names its screen (a recording) keeps it, and the changes it recorded, and
    // the canvas shows that screen; else the game plays on the canvas. Installed on a phone with
    // a notch, the page reaches under it (viewport-fit=cover): the UI keeps clear of it (page.js
    // measures env(safe-area-inset-top), CSS pixels).
    const bool canvasScreen = !scriptedInput || script.ScreenSize().x <= 0.0f;
    if (!canvasScreen) canvas.SetFixedSize(scriptedInput->ScreenSize());
    canvas.Update();
    if (canvasScreen) {
        const double safeTop = EM_ASM_DOUBLE({ return Module.weldrunSafeTop || 0; });
        world->UI().SetTopInset(static_cast<float>(safeTop) * canvas.PixelRatio());
    }
    if (scriptedInput && canvasScreen) {
        scriptedInput->SetScreenSize(canvas.DrawableSize());
        scriptedInput->SetDpi(canvas.Dpi());
    }
    // The game steps 1/60 s at a time, as on the desktop. With --fixed-dt every browser frame
    // counts as that much display time, --steps-per-frame times over (tests fast-forward); the
    // frame is drawn once, after its steps.
    // Held, the steps still run: the game's pause keeps the run where it was.
    if (options.fixedStep) {
        for (int frame = 0; frame < options.stepsPerFrame && !loop->Done(); ++frame)
            loop->Advance(options.run.fixedDeltaTime);
    } else {
        loop->Advance(std::min(frameSeconds, static_cast<double>(cMaxFrameTime)));
    }
    timedRenderer->Render(*world);

    lastStepMilliseconds = emscripten_get_now() - now;
    totalStepMilliseconds += lastStepMilliseconds;
    totalRenderMilliseconds += timedRenderer->lastMilliseconds;
    if (++frames == 1) {
        EM_ASM({
            if (Module.onFirstFrame) Module.onFirstFrame();
        });
    }
    if (world->QuitRequested() || loop->Done()) {
        ended = true;
        script.AtEnd(*world);
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.onGameEnded) Module.onGameEnded();
        });
    }
}

// The sound's audio context: "none" before the first gesture made it, else its state.
const char* SoundState() {
    const int state = EM_ASM_INT({
        if (typeof AL === 'undefined' || !AL.currentCtx) return 0;
        return AL.currentCtx.audioCtx.state === 'running' ? 1 : 2;
    });
    return state == 0 ? "none" : state == 1 ? "running" : "suspended";
}

WebGame* gGame = nullptr; // the page's one game, for the functions the page calls
std::string gDumpText;    // the last state dump handed to the page

} // namespace
} // namespace WeldRun

// Called from the page's JavaScript (Module.ccall).
extern "C" {

// The state dump (JSON) of the running game; the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* weldrun_state_dump() {
    using namespace WeldRun;
    if (!gGame || !gGame->world) return "{}";
    gDumpText = BuildStateDump(*gGame->world).dump();
    return gDumpText.c_str();
}

// Frame figures (JSON): frames; the game's own milliseconds per frame (last, mean, of which
// drawing calls, total); the real interval between browser frames (last, mean, total); the
// render quality drawn at.
EMSCRIPTEN_KEEPALIVE const char* weldrun_frame_stats() {
    using namespace WeldRun;
    if (!gGame) return "{}";
    const double frames = static_cast<double>(std::max(gGame->frames, 1L));
    const double intervals = static_cast<double>(std::max(gGame->frames - 1, 1L));
    const WebCanvas& canvas = gGame->canvas;
    nlohmann::json stats = {{"frames", gGame->frames},
                            {"lastFrameMs", gGame->lastStepMilliseconds},
                            {"meanFrameMs", gGame->totalStepMilliseconds / frames},
                            {"meanRenderMs", gGame->totalRenderMilliseconds / frames},
                            {"totalFrameMs", gGame->totalStepMilliseconds},
                            {"lastIntervalMs", gGame->lastIntervalMilliseconds},
                            {"meanIntervalMs", gGame->totalIntervalMilliseconds / intervals},
                            {"totalIntervalMs", gGame->totalIntervalMilliseconds},
                            {"quality", gGame->options.quality >= 0 ? gGame->options.quality : gGame->governor.CurrentLevel()},
                            {"pixelRatio", canvas.PixelRatio()},
                            {"devicePixelRatio", canvas.DevicePixelRatio()},
                            {"sceneScale", canvas.SceneScale()},
                            {"sceneSamples", canvas.SceneSamples()},
                            {"drawable", {canvas.DrawableSize().x, canvas.DrawableSize().y}},
                            {"drawCalls", gGame->world ? gGame->world->GetProfiler().Counter(Engine::Profiler::cDrawCalls) : 0.0},
                            {"held", gGame->held},
                            {"sound", SoundState()},
                            {"ended", gGame->ended}};
    gDumpText = stats.dump();
    return gDumpText.c_str();
}

// Why the page holds the game: 0 it goes on (the player's tap), 1 the page is hidden, 2 a pause
// screen of the page waits for the player. See WebGame::held.
EMSCRIPTEN_KEEPALIVE void weldrun_hold(int why) {
    using Why = WeldRun::WebGame::HoldReason;
    if (WeldRun::gGame && WeldRun::gGame->world)
        WeldRun::gGame->Hold(why == 1 ? Why::HiddenPage : why == 2 ? Why::PauseScreen : Why::None);
}

} // extern "C"

int main(int argc, char** argv) {
    using namespace WeldRun;
    static WebGame game;
    gGame = &game;
    if (!game.Start(argc, argv)) {
        EM_ASM({
            if (Module.onStartFailed) Module.onStartFailed();
        });
        return 1;
    }
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebGame*>(self)->Frame(); }, &game, 0, false);
    return 0;
}
