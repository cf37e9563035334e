#include "app/window/WindowRunner.h"

#include "app/FixedStepLoop.h"
#include "app/window/DebugBoard.h"
#include "app/window/SdlHapticsBackend.h"

#include "app/window/KeepLibrariesLoaded.h"
#include "app/window/NoOpenGlNotice.h"
#include "app/window/OpenAlAudioBackend.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlInputBackend.h"
#include "app/window/SdlWindow.h"
#include "app/window/WindowRenderer.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameTimeStats.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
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
        // Without the window nothing of it can be out of view.
        mWorld.Pauses().Set(Engine::PauseReason::Unfocused, false);
        mWorld.Pauses().Set(Engine::PauseReason::Minimised, false);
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

// The window out of the player's view pauses the game: another window focused, or this one
// minimised or hidden. Each reason clears when its opposite comes.
void FollowWindowState(const SDL_WindowEvent& window, Engine::PauseRequests& pauses) {
    switch (window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: pauses.Set(Engine::PauseReason::Unfocused, true); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: pauses.Set(Engine::PauseReason::Unfocused, false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: pauses.Set(Engine::PauseReason::Minimised, true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: pauses.Set(Engine::PauseReason::Minimised, false); break;
    default: break;
    }
}

// Where the window's state goes: the world's pause requests, for the window of this id (a
// window tried and closed while the right one was chosen may still have events queued).
struct WindowFollow {
    Engine::PauseRequests& pauses;
    Uint32 windowId;
};

void PollEvents(SdlInputBackend& input, DebugBoard& board, WindowEvents& events, const WindowFollow& follow) {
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
            if (event.window.windowID == 0 || event.window.windowID == follow.windowId)
                FollowWindowState(event.window, follow.pauses);
            break;
        default:
            break;
        }
    }
}

// Where a drawn frame's time goes on this machine, the paced sleep left out: the steps (game and
// events), the renderer's own work (its GL calls, which a software driver may only queue) and
// the swap (where such a driver rasterises and copies the picture out). Printed when the
// window closes, so a run under xvfb shows whether a size holds the frame rate.
struct FrameCosts {
    Engine::FrameTimeStats work, steps, render, swap;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0; // of every thread, the GL driver's included

    static double ProcessCpuSeconds() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
        };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    void Print(Engine::Vec2 size) const {
        if (work.Frames() == 0) return;
        const double drawnPerSecond = wallSeconds > 0.0 ? static_cast<double>(work.Frames()) / wallSeconds : 0.0;
        std::printf("weldrun window: %lld frames drawn at %.0fx%.0f, %.1f frames a second (paced)\n",
                    static_cast<long long>(work.Frames()), size.x, size.y, drawnPerSecond);
        std::printf("weldrun window: frame work mean %.2f ms (%.1f frames a second unpaced), p99 %.2f ms, max %.2f ms\n",
                    work.MeanSeconds() * 1e3, work.MeanSeconds() > 0.0 ? 1.0 / work.MeanSeconds() : 0.0,
                    work.P99Seconds() * 1e3, work.WorstSeconds() * 1e3);
        std::printf("weldrun window: mean steps %.2f ms, render %.2f ms, swap %.2f ms; CPU time %.2f ms a frame\n",
                    steps.MeanSeconds() * 1e3, render.MeanSeconds() * 1e3, swap.MeanSeconds() * 1e3,
                    cpuSeconds * 1e3 / static_cast<double>(work.Frames()));
        std::fflush(stdout);
    }
};

} // namespace

int RunWindowed(const RunOptions& options, Engine::World& world, const FrameHook& beforeFrame) {
    std::string noOpenGl;
    std::unique_ptr<SdlWindow> window =
        SdlWindow::Open(std::max(options.windowWidth, 1), std::max(options.windowHeight, 1), "Weld Run", &noOpenGl);
    if (!window) {
        if (noOpenGl.empty()) return cNoDisplay;
        // A display without usable OpenGL: the player launched a window and must see why none came.
        ReportNoOpenGl(noOpenGl, IsInteractive(options));
        return 1;
    }

    int exitCode = 0;
    {
        WindowSession session(world, *window, options.mute);
        DebugBoard board(*window);
        session.Renderer().SetOverlay([&board](Engine::World& w) { board.Draw(w); });
        const bool screenshotRun = !options.screenshot.empty();
        const int stepLimit = options.frames > 0 ? options.frames : (screenshotRun ? 1 : -1);
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        uint64_t previous = SDL_GetPerformanceCounter();
        const uint64_t started = previous;
        const auto secondsSince = [frequency](uint64_t since) {
            return static_cast<double>(SDL_GetPerformanceCounter() - since) / frequency;
        };
        bool firstFrame = true;
        auto costs = std::make_unique<FrameCosts>(); // its histograms are large for the stack
        const double cpuAtStart = FrameCosts::ProcessCpuSeconds();

        // Events are read before every step, so a step sees the input that came before it, and
        // once more in a frame that runs no step (the window still answers).
        WindowEvents events;
        const WindowFollow follow{world.Pauses(), SDL_GetWindowID(window->Handle())};
        FixedStepLoop loop(world, stepLimit, [&](Engine::World& w) {
            PollEvents(session.Input(), board, events, follow);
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

            if (loop.Advance(frameTime) == 0) PollEvents(session.Input(), board, events, follow);
            if (events.quit) break;
            const uint64_t stepped = SDL_GetPerformanceCounter();
            if (events.screenshots > 0 && !session.Renderer().ScreenshotPending()) {
                --events.screenshots;
                if (Engine::DataFolder::Ensure(world.Desc().dataFolder))
                    session.Renderer().RequestScreenshot(NextScreenshotPath(world.Desc().dataFolder));
            }
            // A run that ends here (its frame count, or a script's "quit") shows the moment it
            // ended on, so a screenshot run pictures the state the script chose.
            const bool endsHere = loop.Done();
            if (endsHere && screenshotRun) session.Renderer().RequestScreenshot(options.screenshot);
            const bool screenshotFrame = session.Renderer().ScreenshotPending(); // the PNG's time is no frame's
            session.Renderer().Render(world);
            const uint64_t rendered = SDL_GetPerformanceCounter();
            window->Swap();
            if (!screenshotFrame) {
                costs->steps.Add(static_cast<double>(stepped - now) / frequency);
                costs->render.Add(static_cast<double>(rendered - stepped) / frequency);
                costs->swap.Add(secondsSince(rendered));
                costs->work.Add(secondsSince(now));
            }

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
        costs->wallSeconds = secondsSince(started);
        costs->cpuSeconds = FrameCosts::ProcessCpuSeconds() - cpuAtStart;
        costs->Print(window->DrawableSize());
    }
    window.reset();
    return exitCode;
}

} // namespace WeldRun
