#include "app/window/WindowRunner.h"

#include "app/FixedStepLoop.h"
#include "app/window/DebugBoard.h"
#include "app/window/SdlHapticsBackend.h"

#include "app/window/KeepLibrariesLoaded.h"
#include "app/window/OpenAlAudioBackend.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlInputBackend.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowRenderer.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace WeldRun {
namespace {

constexpr double cMaxFrameTime = 0.1; // seconds; a longer stall (a drag of the window) is not made up

// Everything the window attaches to the world, detached again in reverse order on the way out,
// so the world holds nothing of the window after it closes (and could go on headless).
class WindowSession {
public:
    WindowSession(Engine::World& world, SdlWindow& window, bool mute)
        : mWorld(world), mWindow(window), mRenderer(window) {
        if (mute) {
            Engine::Log::Info("sound is off (--mute)");
        } else {
            const char* why = nullptr;
            if (auto audio = OpenAlAudioBackend::Open(why))
                mWorld.Audio().SetBackend(std::move(audio));
            else
                Engine::Log::Info("sound is off: {}", why);
        }
        if (auto haptics = SdlHapticsBackend::Open())
            mWorld.GetHaptics().SetBackend(std::move(haptics));
        else
            Engine::Log::Info("haptics: no rumble device; pulses are logged");
        auto input = std::make_unique<SdlInputBackend>(window);
        mInput = input.get();
        mWorld.GetInput().SetBackend(std::move(input));
        KeepLoadedLibrariesLoaded(); // the GL driver, audio and dbus libraries are all in by now
    }
    ~WindowSession() {
        mWorld.Audio().SetBackend(nullptr); // back to the silent one; closes the device
        mWorld.GetHaptics().SetBackend(nullptr);
        // The world may outlive the window: leave it a backend that needs none, with the
        // window's last screen.
        auto input = std::make_unique<Engine::DefaultInputBackend>();
        input->SetScreenSize(mWindow.DrawableSize());
        input->SetDpi(mWindow.Dpi());
        mWorld.GetInput().SetBackend(std::move(input));
    }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    WindowRenderer& Renderer() { return mRenderer; }
    SdlInputBackend& Input() { return *mInput; }

private:
    Engine::World& mWorld;
    SdlWindow& mWindow;
    WindowRenderer mRenderer;
    SdlInputBackend* mInput = nullptr; // owned by the world's Input
};

// What the events since the last look asked for; the screenshots wait for the frames to come.
struct WindowEvents {
    bool quit = false;
    int screenshots = 0;
};

void PollEvents(SdlInputBackend& input, DebugBoard& board, WindowEvents& events) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (!board.HandleEvent(event)) input.HandleEvent(event);
        switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE) events.quit = true;
            if (event.key.keysym.sym == SDLK_F12) ++events.screenshots;
            if (event.key.keysym.sym == SDLK_F1) board.Toggle();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.CancelAll();
            break;
        default:
            break;
        }
    }
}

} // namespace

int RunWindowed(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame) {
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open(std::max(options.windowWidth, 1), std::max(options.windowHeight, 1), "Weld Run");
    if (!window) return cNoDisplay;

    int exitCode = 0;
    {
        WindowSession session(world, *window, options.mute);
        DebugBoard board(*window);
        session.Renderer().SetOverlay([&board](Engine::World& w) { board.Draw(w); });
        const bool screenshotRun = !options.screenshot.empty();
        const int stepLimit = options.frames > 0 ? options.frames : (screenshotRun ? 1 : -1);
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        uint64_t previous = SDL_GetPerformanceCounter();
        bool firstFrame = true;

        // Events are read before every step, so a step sees the input that came before it, and
        // once more in a frame that runs no step (the window still answers).
        WindowEvents events;
        FixedStepLoop loop(world, stepLimit, [&](Engine::World& w) {
            PollEvents(session.Input(), board, events);
            if (events.quit) {
                loop.Stop();
                return;
            }
            if (beforeFrame) beforeFrame(w);
        });

        for (;;) {
            const int targetRate = world.GetClock().TargetFrameRate();
            const double targetFrameTime = targetRate > 0 ? 1.0 / targetRate : 0.0;

            const uint64_t now = SDL_GetPerformanceCounter();
            double frameTime =
                firstFrame ? FixedStepLoop::cStepSeconds : static_cast<double>(now - previous) / frequency;
            frameTime = std::min(frameTime, cMaxFrameTime);
            previous = now;
            firstFrame = false;

            if (loop.Advance(frameTime) == 0) PollEvents(session.Input(), board, events);
            if (events.quit) break;
            if (events.screenshots > 0 && !session.Renderer().ScreenshotPending()) {
                --events.screenshots;
                if (Engine::DataFolder::Ensure(world.Desc().dataFolder))
                    session.Renderer().RequestScreenshot(NextScreenshotPath(world.Desc().dataFolder));
            }
            // A run that ends here (its frame count, or a script's "quit") shows the moment it
            // ended on, so a screenshot run pictures the state the script chose.
            const bool endsHere = loop.Done();
            if (endsHere && screenshotRun) session.Renderer().RequestScreenshot(options.screenshot);
            session.Renderer().Render(world);
            window->Swap();

            if (endsHere) {
                if (screenshotRun && (session.Renderer().ScreenshotPending() || !session.Renderer().LastScreenshotOk()))
                    exitCode = 1;
                break;
            }

            // Sleep off the rest of the frame; the last two milliseconds are spun (SDL_Delay is coarse).
            if (targetFrameTime > 0.0) {
                for (;;) {
                    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                    const double remaining = targetFrameTime - elapsed;
                    if (remaining <= 0.0) break;
                    if (remaining > 0.002) SDL_Delay(static_cast<Uint32>((remaining - 0.001) * 1000.0));
                }
            }
        }
    }
    window.reset();
    return exitCode;
}

} // namespace WeldRun
