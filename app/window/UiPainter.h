#pragma once
#include "engine/core/Math.h"
#include "engine/render/CameraProjection.h"
#include "engine/ui/Rect.h"

#include <imgui.h>

#include <string_view>
#include <vector>

namespace Engine {
class Image;
class Text;
class UISystem;
struct UIDrawItem;
} // namespace Engine

namespace WeldRun {

class ImGuiLayer;

// Draws the engine's UI state with Dear ImGui: world labels, then every canvas.
//
// Canvas: the UI system's drawables in drawing order, mapped to the screen by its canvas
// mapping (uniform scale, centred) and clipped to the canvas area, so a window of another
// aspect shows the scene in the bars but no UI. Per object: its image, then its text.
//  - Image: the sprite by name (see Icons.h); an empty name is a plain rectangle, an unknown
//    one a rounded rectangle, in the image colour. Fills: horizontal from the left, vertical
//    from the bottom, radial clockwise from the top (an arc of a ring, a sector of the ellipse
//    for circle and coin, a sector of the rect otherwise). An image on a button darkens while
//    the button is held and greys out while the button cannot be tapped.
//  - Text: DejaVu Sans (Bold with `bold` or <b>), line height fontSize, wrapped at spaces to
//    the rect width, aligned in the rect; with richText the tags <b>, <i>, <color=#RRGGBB[AA]>
//    and <size=…> are not shown (colour and bold apply; italic and size are ignored).
// World labels: centred on their projected world point, sized by WorldText::CanvasFontSizeAt
// (fontSize canvas units at 10 world units from the camera, inversely with distance, never below
// minFontSize), with a soft shadow.
// Steady state allocates nothing (scratch lists are kept).
class UiPainter {
public:
    // screen: drawable pixels; ImGui coordinates are the same pixels with y down. viewport: the
    // pixels the camera draws into (bottom-left origin), null for the whole screen.
    void DrawWorldTexts(ImDrawList& list, Engine::UISystem& ui, const ImGuiLayer& fonts,
                        const Engine::CameraProjection& camera, Engine::Vec2 screen,
                        const Engine::Rect* viewport = nullptr);
    void DrawCanvases(ImDrawList& list, Engine::UISystem& ui, const ImGuiLayer& fonts, Engine::Vec2 screen);

private:
    struct Run {
        std::string_view text;
        ImU32 color;
        bool bold;
    };
    struct Token { // a word, a space or a line break, placed on a line
        uint32_t run;
        std::string_view text;
        float width;
        float x;
        int line;
    };

    void DrawImage(ImDrawList& list, const Engine::UIDrawItem& item, Engine::UISystem& ui, ImVec2 min, ImVec2 max);
    void DrawText(ImDrawList& list, const Engine::Text& text, const ImGuiLayer& fonts, float alpha, float pixelSize,
                  ImVec2 min, ImVec2 max);
    void ParseRuns(const Engine::Text& text, ImU32 baseColor);
    void DrawRadialFill(ImDrawList& list, std::string_view sprite, ImVec2 min, ImVec2 max, float amount, ImU32 color);

    std::vector<Run> mRuns;
    std::vector<Token> mTokens;
    std::vector<float> mLineWidths;
    std::vector<ImVec2> mPolygon;
    std::vector<ImVec2> mClipScratch;
};

} // namespace WeldRun
