/*
 * Tells runs with a player present from scripted or bounded ones, and reports a display without
 * usable OpenGL, writing the log entry first so that the reason is kept even when no message box
 * can be shown.
 */
#include "app/window/NoOpenGlNotice.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

namespace WeldRun {

// A frame count of zero or less sets no end.
bool IsInteractive(const RunOptions& options) {
    return options.frames <= 0 && options.screenshot.empty() && options.script.empty();
}

void ReportNoOpenGl(const std::string& why, bool interactive) {
    const std::string message = fmt::format(
        "Weld Run needs OpenGL 3.3, and this display offers none:\n{}.\n\n"
        "Install the graphics driver (for example the packages\n"
        "libgl1-mesa-dri and libglx-mesa0), or start the game on another display.",
        why);
    Engine::Log::Error("window: {}", message);
    if (!interactive) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Weld Run cannot start", message.c_str(), nullptr) != 0)
        Engine::Log::Error("window: the message box could not be shown either: {}", SDL_GetError());
}

} // namespace WeldRun
