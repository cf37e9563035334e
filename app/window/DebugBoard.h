#pragma once
#include <SDL.h>
#include <imgui.h>

#include <array>

namespace Engine {
class World;
}

namespace WeldRun {

class SdlWindow;

// The debug board (F1): every debug command the game registered, as big buttons with one
// argument field, drawn with Dear ImGui over the game. While it is open it takes the mouse and
// keyboard events that land on it, so taps on the board never reach the game.
class DebugBoard {
public:
    explicit DebugBoard(SdlWindow& window) : mWindow(window) {}

    void Toggle() { mOpen = !mOpen; }
    bool IsOpen() const { return mOpen; }

    // Feeds an event to the board; true when the board took it (the game should not see it).
    bool HandleEvent(const SDL_Event& event);
    // Draws the board inside the renderer's ImGui frame.
    void Draw(Engine::World& world);

private:
    SdlWindow& mWindow;
    bool mOpen = false;
    bool mPressedThisFrame = false;
    bool mReleasePending = false;
    bool mCapturing = false;      // a press began on the board and has not been released
    ImVec2 mRectMin{0.0f, 0.0f}; // the board's rect last frame, display units
    ImVec2 mRectMax{0.0f, 0.0f};
    std::array<char, 64> mArgument{};
};

} // namespace WeldRun
