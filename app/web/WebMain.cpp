// The browser build's entry: the game in the page's canvas, stepped 1/60 s at a time by the
// desktop's fixed-step loop and drawn once per browser frame.
// The page (app/web/page/) passes the arguments: --remote-config FILE (the remote-config.json
// served beside the page, when there is one), --script FILE, --fixed-dt S and --steps-per-frame N
// (tests), --mute.
#include "app/FixedStepLoop.h"
#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/RunFolders.h"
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
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/platform/Preferences.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace WeldRun {
namespace {

constexpr const char* cContentFolder = "/content";
constexpr int cMaxStepsPerFrame = 16;
constexpr float cMaxFrameTime = 0.1f; // seconds; a tab that was in the background does not replay its absence

struct WebOptions {
    RunOptions run;
    bool fixedStep = false; // --fixed-dt given: every browser frame counts as run.fixedDeltaTime of display time
    int stepsPerFrame = 1;  // --steps-per-frame: display frames of --fixed-dt per browser frame (tests fast-forward)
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
        } else {
            Engine::Log::Error("unknown page argument '{}'", name);
            return false;
        }
    }
    return true;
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

    // Frame figures for the page: frames run, and milliseconds of the last and of all frames.
    long frames = 0;
    double lastStepMilliseconds = 0.0, totalStepMilliseconds = 0.0, totalRenderMilliseconds = 0.0;

    bool Start(int argc, char** argv);
    void Frame();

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
        if (script.Seed() >= 0) options.run.seed = script.Seed();
    }
    if (!canvas.Open()) return false;

    options.run.dataDir = WebStorage::cDataFolder;
    // The content is packed at /content; the same lookup as the desktop's checks that it is whole.
    const std::filesystem::path content = FindContentFolder(cContentFolder);
    if (content.empty()) return false;
    world = std::make_unique<Engine::World>(Engine::WorldDesc{options.run.dataDir, content});
    // Every save store write reaches IndexedDB, not only the memory copy of the folder.
    world->Prefs().SetSavedListener([] { WebStorage::Flush(); });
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
    loop = std::make_unique<FixedStepLoop>(*world, 0, [this](Engine::World& w) {
        script.BeforeFrame(w, FixedStepLoop::cStepSeconds);
    });
    WebStorage::Flush(); // a damaged save set aside at start-up is kept in IndexedDB too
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

void WebGame::Frame() {
    if (ended) return;
    const double now = emscripten_get_now();
    const double frameSeconds = frames == 0 ? FixedStepLoop::cStepSeconds : (now - previousFrame) / 1000.0;
    previousFrame = now;

    canvas.Update();
    if (scriptedInput) {
        scriptedInput->SetScreenSize(canvas.DrawableSize());
        scriptedInput->SetDpi(canvas.Dpi());
    }
    // The game steps 1/60 s at a time, as on the desktop. With --fixed-dt every browser frame
    // counts as that much display time, --steps-per-frame times over (tests fast-forward); the
    // frame is drawn once, after its steps.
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
    if (world->QuitRequested()) {
        ended = true;
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.onGameEnded) Module.onGameEnded();
        });
    }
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

// Frame figures (JSON): frames, last and mean frame milliseconds, mean render milliseconds.
EMSCRIPTEN_KEEPALIVE const char* weldrun_frame_stats() {
    using namespace WeldRun;
    if (!gGame) return "{}";
    const double frames = static_cast<double>(std::max(gGame->frames, 1L));
    nlohmann::json stats = {{"frames", gGame->frames},
                            {"lastFrameMs", gGame->lastStepMilliseconds},
                            {"meanFrameMs", gGame->totalStepMilliseconds / frames},
                            {"meanRenderMs", gGame->totalRenderMilliseconds / frames},
                            {"ended", gGame->ended}};
    gDumpText = stats.dump();
    return gDumpText.c_str();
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
