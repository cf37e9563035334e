#ifdef WELDRUN_HAS_WINDOW
#include "WindowTestSupport.h"

#include "engine/World.h"
#include "engine/input/Input.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

namespace {

using WindowTest::PushKey;
using WindowTest::PushMouse;

// F1 opens the debug board; a press on the board is the board's, and never reaches the game's
// touch list, while a press outside it still does.
TEST(DebugBoard, OpensOnF1AndKeepsItsClicksFromTheGame) {
    SKIP_WITHOUT_XVFB();
    TestSupport::TempFolder data;
    Engine::World world(Engine::WorldDesc{data.Path(), {}});
    int runs = 0;
    world.Commands().Register("probe", "counts", "", [&](std::string_view) { ++runs; });

    WeldRun::RunOptions options;
    options.frames = 60;
    int frame = 0;
    int found = 0; // the step at which the drawn board was first seen; several steps may share a drawn frame
    ImVec2 boardCentre{-1.0f, -1.0f};
    size_t touchesOnBoard = 99, touchesOutside = 0;
    WeldRun::RunWindowed(options, world, [&](Engine::World& w) {
        ++frame;
        if (frame == 1) PushKey(SDLK_F1);
        if (frame >= 4 && found == 0) {
            ImGuiWindow* board = ImGui::FindWindowByName("Debug board (F1)");
            if (!board) {
                if (frame == 40) ADD_FAILURE() << "F1 did not open the board";
                return;
            }
            found = frame;
            boardCentre = ImVec2(board->Pos.x + board->Size.x * 0.5f, board->Pos.y + 8.0f);
            PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(boardCentre.x), static_cast<int>(boardCentre.y));
        }
        if (found == 0) return;
        if (frame == found + 2) touchesOnBoard = w.GetInput().TouchCount();
        if (frame == found + 3)
            PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(boardCentre.x), static_cast<int>(boardCentre.y));
        if (frame == found + 5) PushMouse(SDL_MOUSEBUTTONDOWN, 5, 950);
        if (frame == found + 7) touchesOutside = w.GetInput().TouchCount();
    });
    EXPECT_EQ(touchesOnBoard, 0u) << "a press on the board reached the game";
    EXPECT_EQ(touchesOutside, 1u) << "a press beside the board should still steer";
    EXPECT_EQ(runs, 0) << "pressing the title bar runs no command";
}

// However many commands the game registers, the board stays on a phone's screen: what does not
// fit scrolls inside it.
TEST(DebugBoard, FitsOnAPhonesScreenWithManyCommands) {
    SKIP_WITHOUT_XVFB();
    TestSupport::TempFolder data;
    Engine::World world(Engine::WorldDesc{data.Path(), {}});
    for (int i = 0; i < 60; ++i)
        world.Commands().Register("command" + std::to_string(i), "does nothing", "", [](std::string_view) {});
    WeldRun::RunOptions options;
    options.frames = 30;
    options.windowWidth = 540;
    options.windowHeight = 960;
    int frame = 0;
    ImVec2 min{-1.0f, -1.0f}, max{-1.0f, -1.0f}, display{0.0f, 0.0f};
    WeldRun::RunWindowed(options, world, [&](Engine::World&) {
        if (++frame == 1) PushKey(SDLK_F1);
        if (ImGuiWindow* board = ImGui::FindWindowByName("Debug board (F1)"); board && frame > 20) {
            min = board->Pos;
            max = ImVec2(board->Pos.x + board->Size.x, board->Pos.y + board->Size.y);
            display = ImGui::GetIO().DisplaySize;
        }
    });
    ASSERT_GT(display.y, 0.0f) << "the board did not open";
    EXPECT_GE(min.x, 0.0f);
    EXPECT_GE(min.y, 0.0f);
    EXPECT_LE(max.x, display.x);
    EXPECT_LE(max.y, display.y) << "the board runs off the bottom of the screen";
}

} // namespace
#endif
