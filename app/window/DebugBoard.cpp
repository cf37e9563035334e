/*
 * Feeds SDL input into ImGui's legacy IO arrays and draws the command window from the same state.
 * HandleEvent hit-tests presses against the rect the previous Draw stored, and Draw finishes a
 * release that HandleEvent had to put off. Events therefore come between frames, and Draw has to
 * run every frame, even while the board is closed, to clear that state.
 */
#include "app/window/DebugBoard.h"

#include "app/window/SdlWindow.h"
#include "engine/World.h"

#include <imgui.h>

#include <algorithm>

namespace WeldRun {
namespace {

// Window units to ImGui's display units (the drawable may be larger on high-dpi screens).
ImVec2 ToDisplay(const SdlWindow& window, float x, float y) {
    // A window 800 wide with a drawable 1600 wide gives sx = 2, so x = 100 becomes 200. A
    // zero-sized window keeps the scale at 1 instead of dividing by zero.
    const Engine::Vec2 windowSize = window.WindowSize();
    const Engine::Vec2 drawable = window.DrawableSize();
    const float sx = windowSize.x > 0.0f ? drawable.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0.0f ? drawable.y / windowSize.y : 1.0f;
    return ImVec2(x * sx, y * sy);
}

void ApplyBoardStyle() {
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 12.0f;
    style.FrameRounding = 10.0f;
    style.WindowPadding = ImVec2(16, 16);
    style.FramePadding = ImVec2(12, 10);
    style.ItemSpacing = ImVec2(10, 10);
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.07f, 0.08f, 0.14f, 0.92f);
    style.Colors[ImGuiCol_TitleBg] = ImVec4(0.95f, 0.55f, 0.15f, 1.0f);
    style.Colors[ImGuiCol_TitleBgActive] = ImVec4(0.95f, 0.55f, 0.15f, 1.0f);
    style.Colors[ImGuiCol_Button] = ImVec4(0.20f, 0.45f, 0.90f, 1.0f);
    style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.30f, 0.55f, 0.98f, 1.0f);
    style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.15f, 0.35f, 0.75f, 1.0f);
    style.Colors[ImGuiCol_FrameBg] = ImVec4(0.16f, 0.18f, 0.28f, 1.0f);
}

} // namespace

bool DebugBoard::HandleEvent(const SDL_Event& event) {
    if (!mOpen || !ImGui::GetCurrentContext()) return false;
    ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
        io.MousePos = ToDisplay(mWindow, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        return mCapturing;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        io.MousePos = ToDisplay(mWindow, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // Other buttons never start a capture; they are taken only while a left press is held on
        // the board.
        if (event.button.button != SDL_BUTTON_LEFT) return mCapturing;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // A press on the board belongs to the board until its release.
            const ImVec2 at = io.MousePos;
            // Half-open bounds: the empty rect left by a closed board contains no point, so
            // nothing is captured until a Draw has stored a real one.
            mCapturing = at.x >= mRectMin.x && at.y >= mRectMin.y && at.x < mRectMax.x && at.y < mRectMax.y;
            if (!mCapturing) return false;
            io.MouseDown[0] = true;
            mPressedThisFrame = true;
            return true;
        }
        // Read before it is cleared, so the release goes to whichever side got the press, wherever
        // the pointer is now.
        const bool captured = mCapturing;
        mCapturing = false;
        if (mPressedThisFrame)
            mReleasePending = true; // a click inside one frame: let the board see the press first
        else
            io.MouseDown[0] = false;
        return captured;
    }
    case SDL_TEXTINPUT:
        io.AddInputCharactersUTF8(event.text.text);
        // The characters are queued either way; the game loses the event only while ImGui wants
        // the keyboard, as when the argument field is being edited.
        return io.WantCaptureKeyboard;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Scancode code = event.key.keysym.scancode;
        if (code >= 0 && code < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[code] = event.type == SDL_KEYDOWN;
        return io.WantCaptureKeyboard;
    }
    default:
        return false;
    }
}

void DebugBoard::Draw(Engine::World& world) {
    ImGuiIO& io = ImGui::GetIO();
    // Comes before the mOpen test so that a postponed release is also delivered when the board has
    // just closed.
    if (mReleasePending) io.MouseDown[0] = false; // seen as held for this frame, released for the next
    mReleasePending = false;
    mPressedThisFrame = false;
    if (!mOpen) {
        mRectMin = mRectMax = ImVec2(0.0f, 0.0f);
        return;
    }
    // The values index KeysDown, which HandleEvent fills by scancode, so both must keep to
    // scancodes.
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    ApplyBoardStyle();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(display.x * 0.05f, display.y * 0.05f), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(ImVec2(display.x * 0.9f, 0.0f), ImGuiCond_Appearing);
    // However many commands there are, the board stays on the screen; the rest scrolls.
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(display.x * 0.9f, display.y * 0.9f));
    const bool expanded = ImGui::Begin("Debug board (F1)", &mOpen, ImGuiWindowFlags_AlwaysAutoResize);
    // Stored before the collapsed case returns, so presses on the title bar alone still belong to
    // the board.
    mRectMin = ImGui::GetWindowPos();
    mRectMax = ImVec2(mRectMin.x + ImGui::GetWindowSize().x, mRectMin.y + ImGui::GetWindowSize().y);
    if (!expanded) {
        // ImGui requires End after every Begin, even one that returned false.
        ImGui::End();
        return;
    }
    ImGui::TextUnformatted("Argument (for money, level)");
    ImGui::SetNextItemWidth(-1.0f);
    ImGui::InputText("##argument", mArgument.data(), mArgument.size());
    // Two buttons to a row: 412 units available give 200 each, which with the spacing of 10 take
    // 410. Below 252 the minimum of 120 applies.
    const float width = std::max(120.0f, ImGui::GetContentRegionAvail().x * 0.5f - 6.0f);
    int column = 0;
    for (const Engine::DebugCommands::Command& command : world.Commands().All()) {
        if (column++ % 2 == 1) ImGui::SameLine();
        if (ImGui::Button(command.name.c_str(), ImVec2(width, 0.0f)))
            world.Commands().Run(command.name, command.argumentHint.empty() ? "" : mArgument.data());
        // Passed through "%s" so that a percent sign in the help text is not read as a format.
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", command.help.c_str());
    }
    ImGui::End();
}

} // namespace WeldRun
