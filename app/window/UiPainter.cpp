/*
 * Paints the game's UI and its world labels into an ImGui draw list. Canvas items are handled in
 * the order the UI system collects them: each rect is mapped from canvas units to pixels and
 * flipped, since the engine's y points up and ImGui's down, then its image is drawn and its text
 * over it. Text is cut into runs by ParseRuns, then measured into tokens and lines, and only then
 * placed. The run, token, line and polygon vectors are members refilled on each use, so their
 * contents hold only for the text or shape being drawn.
 */
#include "app/window/UiPainter.h"

#include "app/window/Icons.h"
#include "app/window/ImGuiLayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasMapping.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

namespace WeldRun {
namespace {

constexpr float cPi = std::numbers::pi_v<float>;
constexpr float cPressedTint = 0.78f;  // an image on a held button is drawn this much darker
constexpr float cDisabledAlpha = 0.5f; // and this transparent when the button cannot be tapped
constexpr float cMinTextPixels = 2.0f; // smaller text is not drawn

ImU32 ImColor(const Engine::Vec4& color, float alpha) { return ToImColor(color.r, color.g, color.b, color.a, alpha); }

// A plain rectangle (no sprite) that covers the whole canvas.
bool IsBackdrop(const Engine::UIDrawItem& item, Engine::Vec2 canvasSize) {
    // A rect may fall short of each canvas edge by up to one unit and still count: on a canvas 800
    // wide, one from 1 to 799 passes.
    constexpr float cSlack = 1.0f; // canvas units
    return item.image && item.image->sprite.empty() && item.image->fillMethod == Engine::FillMethod::None &&
           item.rect.min.x <= cSlack && item.rect.min.y <= cSlack && item.rect.max.x >= canvasSize.x - cSlack &&
           item.rect.max.y >= canvasSize.y - cSlack;
}

// The vertical scale of an object's UI space: object scales of it and above (text scales with it).
float TextScale(const Engine::GameObject& object) {
    // The walk starts at the object itself and stops at the nearest UIRect. The absolute value
    // keeps the font size positive in a mirrored space; with no UIRect on the way up, the scale is
    // 1.
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* rect = t->GetGameObject().GetComponent<Engine::UIRect>())
            return std::abs(rect->Frame().space.scale.y);
    return 1.0f;
}

// Takes six digits (RRGGBB) or eight (RRGGBBAA) in either case, without a leading #. On failure
// out is left untouched.
bool ParseHexColor(std::string_view hex, ImU32& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    for (char c : hex) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // Six digits carry no alpha, so an opaque one is appended: FF8000 becomes FF8000FF, and both
    // forms unpack alike below.
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    out = IM_COL32((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    return true;
}

// Multiplies the alpha already in the colour instead of replacing it: 128 at 0.5 gives 64. The
// colour bits are kept.
ImU32 WithAlpha(ImU32 color, float alpha) {
    const float a = static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xFF) * std::clamp(alpha, 0.0f, 1.0f);
    return (color & ~IM_COL32_A_MASK) | (static_cast<ImU32>(std::lround(a)) << IM_COL32_A_SHIFT);
}

// Sutherland–Hodgman: clips a convex polygon to an axis-aligned rect, in place through scratch.
void ClipToRect(std::vector<ImVec2>& polygon, std::vector<ImVec2>& scratch, ImVec2 min, ImVec2 max) {
    // Handles one side of the rect: each edge a-b keeps a when it is inside, and adds the crossing
    // point when the edge passes the border. The swap makes the result the input for the next
    // side. A polygon wholly outside one side becomes empty and stays so.
    auto clipEdge = [&](auto inside, auto intersect) {
        scratch.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            const ImVec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const bool aIn = inside(a), bIn = inside(b);
            if (aIn) scratch.push_back(a);
            if (aIn != bIn) scratch.push_back(intersect(a, b));
        }
        polygon.swap(scratch);
    };
    // The divisions cannot hit zero, because a crossing is computed only when a and b lie on
    // different sides of the border and so differ in that coordinate.
    auto atX = [](ImVec2 a, ImVec2 b, float x) { return ImVec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](ImVec2 a, ImVec2 b, float y) { return ImVec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    clipEdge([&](ImVec2 p) { return p.x >= min.x; }, [&](ImVec2 a, ImVec2 b) { return atX(a, b, min.x); });
    clipEdge([&](ImVec2 p) { return p.x <= max.x; }, [&](ImVec2 a, ImVec2 b) { return atX(a, b, max.x); });
    clipEdge([&](ImVec2 p) { return p.y >= min.y; }, [&](ImVec2 a, ImVec2 b) { return atY(a, b, min.y); });
    clipEdge([&](ImVec2 p) { return p.y <= max.y; }, [&](ImVec2 a, ImVec2 b) { return atY(a, b, max.y); });
}

} // namespace

// Labels are projected into the viewport when one is given, else into the whole screen, and then
// moved by the viewport's lower-left corner to get screen pixels.
void UiPainter::DrawWorldTexts(ImDrawList& list, Engine::UISystem& ui, const ImGuiLayer& fonts,
                               const Engine::CameraProjection& camera, Engine::Vec2 screen,
                               const Engine::Rect* viewport) {
    const float canvasScale = ui.CanvasScale();
    const Engine::Vec2 origin = viewport ? viewport->min : Engine::Vec2(0.0f);
    const Engine::Vec2 area = viewport ? viewport->Size() : screen;
    for (const Engine::WorldText* label : ui.WorldTexts()) {
        if (!label->visible || !label->IsActiveAndEnabled() || label->text.empty()) continue;
        Engine::Vec2 pixel{0.0f};
        float distance = 0.0f;
        if (!Engine::WorldToViewport(camera, label->WorldPoint(), area, pixel, distance)) continue;
        pixel += origin;
        // The label gives its size in canvas units for this distance; the canvas scale turns it
        // into pixels.
        const float size = label->CanvasFontSizeAt(distance) * canvasScale;
        if (size < cMinTextPixels) continue;
        ImFont* font = fonts.Bold();
        const std::string& text = label->TextAt(distance);
        const char* begin = text.data();
        const char* end = begin + text.size();
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
        // Centres the text on the projected point and flips y: on a screen 800 high, a point at
        // 600 with text 20 high puts the top at 190.
        const ImVec2 at{pixel.x - extent.x * 0.5f, screen.y - pixel.y - extent.y * 0.5f};
        // The shadow is shifted by 6% of the size, at least one pixel, so a size of 50 moves it by
        // 3. It is added before the text so that the text covers it.
        const float offset = std::max(1.0f, size * 0.06f);
        list.AddText(font, size, {at.x + offset, at.y + offset},
                     IM_COL32(0, 0, 0, static_cast<int>(110 * label->color.a)), begin, end);
        list.AddText(font, size, at, ImColor(label->color, 1.0f), begin, end);
    }
}

void UiPainter::DrawCanvases(ImDrawList& list, Engine::UISystem& ui, const ImGuiLayer& fonts, Engine::Vec2 screen) {
    const Engine::CanvasMapping mapping = ui.Mapping();
    // Canvases draw inside the canvas area; those that cover the screen, over all of it.
    const Engine::Rect area = mapping.ScreenRect();
    // Tracks which of the two clip rects is on the list. The clip is swapped only when an item
    // needs the other one, which keeps the collected drawing order, and exactly one stays pushed
    // for the final pop.
    bool wholeScreen = false;
    list.PushClipRect({area.min.x, screen.y - area.max.y}, {area.max.x, screen.y - area.min.y}, true);
    for (const Engine::UIDrawItem& item : ui.CollectDrawables()) {
        if (item.alpha <= 0.0f) continue;
        // An item without a canvas is clipped to the canvas area.
        if (const bool covers = item.canvas && item.canvas->coversScreen; covers != wholeScreen) {
            wholeScreen = covers;
            list.PopClipRect();
            if (covers)
                list.PushClipRect({0.0f, 0.0f}, {screen.x, screen.y}, true);
            else
                list.PushClipRect({area.min.x, screen.y - area.max.y}, {area.max.x, screen.y - area.min.y}, true);
        }
        const Engine::Rect pixels = mapping.CanvasToScreen(item.rect);
        // The flip swaps the edges: on a screen 800 high, a rect from y 100 to 300 runs from 500
        // to 700 here, so the old maximum gives the top.
        const ImVec2 min{pixels.min.x, screen.y - pixels.max.y};
        const ImVec2 max{pixels.max.x, screen.y - pixels.min.y};
        if (item.image && IsBackdrop(item, mapping.size)) {
            // A plain image over the whole canvas is a backdrop: it dims the whole window, the
            // bands beside the canvas of a landscape window too.
            list.PushClipRectFullScreen();
            // Only the image is stretched; text on the same item is still laid out in the item's
            // own rect.
            DrawImage(list, item, ui, {0.0f, 0.0f}, {screen.x, screen.y});
            list.PopClipRect();
        } else if (item.image) {
            DrawImage(list, item, ui, min, max);
        }
        if (item.text && !item.text->text.empty()) {
            // Canvas units times pixels per unit times the object's own scale: 24 at a mapping
            // scale of 2 and an object scale of 1.5 gives 72 pixels.
            const float pixelSize = item.text->fontSize * mapping.scale * TextScale(*item.object);
            DrawText(list, *item.text, fonts, item.alpha, pixelSize, min, max);
        }
    }
    list.PopClipRect();
}

void UiPainter::DrawImage(ImDrawList& list, const Engine::UIDrawItem& item, Engine::UISystem& ui, ImVec2 min,
                          ImVec2 max) {
    const Engine::Image& image = *item.image;
    Engine::Vec4 color = image.color;
    float alpha = item.alpha;
    if (item.button) {
        // Either flag alone disables the button. This is tested before the press, so a disabled
        // button looks the same whether held or not.
        if (!item.button->interactable || !item.interactable) {
            color = Engine::Vec4{Engine::Vec3(color) * cPressedTint, color.a};
            alpha *= cDisabledAlpha;
        } else if (ui.IsPressed(*item.button)) {
            color = Engine::Vec4{Engine::Vec3(color) * cPressedTint, color.a};
        }
    }
    const ImU32 tint = ImColor(color, alpha);
    // Returns before a clip rect is pushed, so nothing is left to pop. An alpha that rounds to
    // zero counts as invisible.
    if ((tint & IM_COL32_A_MASK) == 0 || max.x <= min.x || max.y <= min.y) return;

    const float amount = Engine::Clamp01(image.fillAmount);
    if (image.fillMethod != Engine::FillMethod::None && amount <= 0.0f) return;
    bool clipped = false;
    switch (image.fillMethod) {
    case Engine::FillMethod::None:
        break;
    case Engine::FillMethod::Horizontal:
        // The fills cut the full-size image instead of shrinking it, so an icon keeps its
        // proportions. From the left, a rect from x 100 to 300 at 0.25 shows up to 150.
        list.PushClipRect(min, {min.x + (max.x - min.x) * amount, max.y}, true);
        clipped = true;
        break;
    case Engine::FillMethod::Vertical:
        // Fills from the bottom, so the top edge moves: y 100 to 300 at 0.25 shows 250 to 300.
        list.PushClipRect({min.x, max.y - (max.y - min.y) * amount}, max, true);
        clipped = true;
        break;
    case Engine::FillMethod::Radial360:
        // A full circle needs no sector and is drawn below like an unfilled image.
        if (amount < 1.0f) {
            DrawRadialFill(list, image.sprite, min, max, amount, tint);
            return;
        }
        break;
    }
    // Without a sprite name the image is a plain rectangle. When DrawIcon returns false, a
    // rectangle with corners rounded by 18% of its shorter side stands in.
    if (image.sprite.empty())
        list.AddRectFilled(min, max, tint);
    else if (!DrawIcon(list, image.sprite, min, max, tint))
        list.AddRectFilled(min, max, tint, std::min(max.x - min.x, max.y - min.y) * 0.18f);
    if (clipped) list.PopClipRect();
}

// Fills clockwise from the top. Expects an amount above 0 and below 1, which DrawImage ensures.
void UiPainter::DrawRadialFill(ImDrawList& list, std::string_view sprite, ImVec2 min, ImVec2 max, float amount,
                               ImU32 color) {
    const ImVec2 center{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
    const float sweep = 2.0f * cPi * amount;
    if (sprite == "ring") { // a progress ring: the arc itself
        const float radius = std::min(max.x - min.x, max.y - min.y) * 0.5f;
        const float thickness = radius * 0.22f;
        // A stroke is centred on its path, so the path is pulled in by half the thickness to keep
        // the outer edge inside the rect: radius 50 and thickness 11 give a path at 44.5.
        list.PathArcTo(center, radius - thickness * 0.5f, -cPi / 2, -cPi / 2 + sweep, 48);
        list.PathStroke(color, 0, thickness);
        return;
    }
    // For other sprites the full width and height serve as radii, twice what would touch the
    // sides. The rect's corners then lie at about 0.71 of the way out, so the arc's straight
    // segments stay outside them and the clip alone shapes the edge.
    const bool round = IsRoundIcon(sprite);
    // Round sprites: the sector of the ellipse. Others: a sector of a circle around the rect, cut to it.
    const ImVec2 radii =
        round ? ImVec2{(max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f} : ImVec2{(max.x - min.x), (max.y - min.y)};
    // ImGui's fill needs convex polygons, and a sector of more than half a turn is not convex. At
    // 0.6 the sweep is 216°, drawn as pieces of 90°, 90° and 36°.
    const int chunks = static_cast<int>(std::ceil(sweep / (cPi / 2))); // convex pieces of ≤ 90°
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill; // no seams between the pieces
    for (int chunk = 0; chunk < chunks; ++chunk) {
        const float from = static_cast<float>(chunk) * cPi / 2;
        const float to = std::min(sweep, from + cPi / 2);
        mPolygon.clear();
        mPolygon.push_back(center);
        // One segment for about every 5.6°, so a quarter turn takes about 16; the minimum of two
        // keeps thin slivers curved.
        const int steps = std::max(2, static_cast<int>(std::ceil((to - from) / (cPi / 32))));
        for (int i = 0; i <= steps; ++i) {
            // Clockwise from the top on a y-down screen: start at -90° and increase.
            const float angle = -cPi / 2 + from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
            mPolygon.push_back({center.x + radii.x * std::cos(angle), center.y + radii.y * std::sin(angle)});
        }
        if (!round) ClipToRect(mPolygon, mClipScratch, min, max);
        // Clipping can leave fewer than three points, which enclose no area.
        if (mPolygon.size() >= 3) list.AddConvexPolyFilled(mPolygon.data(), static_cast<int>(mPolygon.size()), color);
    }
    list.Flags = flags;
}

// The runs are views into the text's own string, so it must not change until they have been drawn.
// The base colour already includes the item's alpha.
void UiPainter::ParseRuns(const Engine::Text& text, ImU32 baseColor) {
    mRuns.clear();
    const std::string_view source = text.text;
    if (!text.richText) {
        mRuns.push_back({source, baseColor, text.bold});
        return;
    }
    constexpr int cMaxColors = 8;
    // Entry 0 is the text's own colour and is never popped, which leaves room for seven nested
    // colour tags.
    ImU32 colors[cMaxColors] = {baseColor};
    int colorDepth = 0;
    int boldDepth = text.bold ? 1 : 0;
    size_t start = 0, i = 0;
    auto flush = [&](size_t end) {
        if (end > start) mRuns.push_back({source.substr(start, end - start), colors[colorDepth], boldDepth > 0});
    };
    while (i < source.size()) {
        if (source[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = source.find('>', i);
        // A bracket that is never closed ends the search, and the rest of the string is shown as
        // written.
        if (close == std::string_view::npos) break;
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        // Known tags are hidden from the output. The italic and size tags are among them but
        // change nothing, while a colour that is not hex digits makes its tag unknown, so
        // <color=red> stays visible.
        bool known = true;
        if (tag == "b")
            ++boldDepth;
        else if (tag == "/b")
            boldDepth = std::max(boldDepth - 1, text.bold ? 1 : 0);
        else if (tag == "i" || tag == "/i" || tag == "/size" || tag.starts_with("size=")) {
        } else if (tag.starts_with("color=")) {
            std::string_view value = tag.substr(6);
            if (!value.empty() && (value.front() == '"' || value.front() == '\''))
                value = value.substr(1, value.size() - 2);
            if (!value.empty() && value.front() == '#') value.remove_prefix(1);
            ImU32 color;
            if (!ParseHexColor(value, color))
                known = false;
            else if (colorDepth + 1 < cMaxColors) {
                // The tag's colour, faded with the text.
                const float baseAlpha = static_cast<float>((baseColor >> IM_COL32_A_SHIFT) & 0xFF) / 255.0f;
                // The tag's alpha and the text's are multiplied: 80 hex (128) in a half-faded text
                // ends up near 64.
                colors[++colorDepth] = WithAlpha(color, baseAlpha);
            }
        } else if (tag == "/color") {
            // A closing tag without an opening one leaves the base colour in place.
            colorDepth = std::max(colorDepth - 1, 0);
        } else {
            known = false; // shown as written, like any other text
        }
        if (!known) {
            // The start of the current span is not moved, so an unknown tag stays part of the text
            // around it.
            i = close + 1;
            continue;
        }
        flush(i);
        i = close + 1;
        start = i;
    }
    flush(source.size());
}

// Works in two passes, because alignment needs the final width of each line and the number of
// lines before anything can be placed. Line height equals the font size.
void UiPainter::DrawText(ImDrawList& list, const Engine::Text& text, const ImGuiLayer& fonts, float alpha,
                         float pixelSize, ImVec2 min, ImVec2 max) {
    if (pixelSize < cMinTextPixels) return;
    ParseRuns(text, ImColor(text.color, alpha));

    // Words, spaces and line breaks, placed greedily on lines no wider than the rect.
    const float maxWidth = std::max(max.x - min.x, 1.0f);
    mTokens.clear();
    mLineWidths.assign(1, 0.0f);
    int line = 0;
    float x = 0.0f;
    for (uint32_t r = 0; r < mRuns.size(); ++r) {
        const Run& run = mRuns[r];
        ImFont* font = run.bold ? fonts.Bold() : fonts.Regular();
        size_t i = 0;
        while (i < run.text.size()) {
            const char c = run.text[i];
            size_t end = i + 1;
            // A token is one line break, one space or one word. Tokens do not cross runs, so a
            // word whose colour changes midway is two tokens and may wrap between them.
            if (c != '\n' && c != ' ')
                while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n')
                    ++end;
            const std::string_view piece = run.text.substr(i, end - i);
            i = end;
            if (c == '\n') {
                mLineWidths.push_back(0.0f);
                ++line;
                x = 0.0f;
                continue;
            }
            const float width =
                font->CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, piece.data(), piece.data() + piece.size()).x;
            // With a limit of 100, a word 30 wide at x 80 would reach 110 and wraps. A word at the
            // start of a line is placed even when it is too wide, so it overflows the rect instead
            // of leaving an empty line.
            if (c != ' ' && x > 0.0f && x + width > maxWidth) {
                // Wrap before this word; spaces at the end of the line do not count.
                while (!mTokens.empty() && mTokens.back().line == line && mTokens.back().text == " ") {
                    // Without this, trailing spaces would shift centred and right-aligned lines to
                    // the left.
                    mLineWidths[static_cast<size_t>(line)] -= mTokens.back().width;
                    mTokens.pop_back();
                }
                mLineWidths.push_back(0.0f);
                ++line;
                x = 0.0f;
            }
            // This also drops spaces after a written line break; those that open the first line
            // are kept as an indent.
            if (c == ' ' && x == 0.0f && line > 0) continue; // no spaces at the start of a wrapped line
            mTokens.push_back({r, piece, width, x, line});
            x += width;
            mLineWidths[static_cast<size_t>(line)] = x;
        }
    }

    const Engine::Vec2 anchor = Engine::AlignAnchor(text.align); // y: 0 bottom .. 1 top
    const float blockHeight = static_cast<float>(mLineWidths.size()) * pixelSize;
    // An anchor of 1 gives the rect's top. At 0.5, two lines of 20 in a rect 100 high start 30
    // below it; a block taller than the rect overflows evenly at both ends.
    const float top = min.y + (max.y - min.y - blockHeight) * (1.0f - anchor.y);
    for (const Token& token : mTokens) {
        // Spaces have already done their work by moving the words after them.
        if (token.text == " ") continue;
        const Run& run = mRuns[token.run];
        const float lineWidth = mLineWidths[static_cast<size_t>(token.line)];
        // An anchor of 0 starts the line at the left edge, and 1 ends it at the right edge.
        const float left = min.x + (max.x - min.x - lineWidth) * anchor.x;
        const ImVec2 at{left + token.x, top + static_cast<float>(token.line) * pixelSize};
        list.AddText(run.bold ? fonts.Bold() : fonts.Regular(), pixelSize, at, run.color, token.text.data(),
                     token.text.data() + token.text.size());
    }
}

} // namespace WeldRun
