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

} // namespace
#endif
