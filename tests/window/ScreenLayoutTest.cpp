#ifdef WELDRUN_HAS_WINDOW
// The game in a real window at a phone's size, a tall phone's and a landscape monitor's: the
// start screen, a weld section, the chest and the win panel. Each run writes the screenshot of
// the frame it checks into build/screenshots/ (kept for people to look at) and the UI's
// rectangles of that frame (the state dump's "ui" section), in which no text or button may
// overlap another, and every text must stand out from what is drawn behind it.
#include "WindowTestSupport.h"

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "support/GameRun.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct LayoutBox {
    std::string path;
    float x0, y0, x1, y1;
    bool candidate; // a text, or a button that draws something (not a bare tap area)
    bool opaque;    // an opaque image: what it covers cannot be seen
};

bool Contains(const LayoutBox& outer, const LayoutBox& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}
bool IsUnder(const LayoutBox& child, const LayoutBox& parent) { return child.path.starts_with(parent.path + "/"); }

// Pairs of visible texts and buttons whose rects overlap by more than a sliver, as
// "a <-> b" lines. A text or button on or inside another counts as part of it; anything fully
// covered by an opaque image drawn later (a panel's backdrop) is hidden and not checked.
std::vector<std::string> Overlaps(const json& ui) {
    std::vector<LayoutBox> boxes;
    for (const json& item : ui.at("items")) {
        const json& r = item.at("rect");
        const std::string path = item.at("path").get<std::string>();
        // The first level's lesson banner stays up when a debug command ends the road early, as
        // these runs do; in play its lesson is over long before the level ends.
        const bool lesson = path.find("/TutorialPanel/") != std::string::npos;
        const bool drawnButton = item.value("button", false) && item.value("drawn", false);
        boxes.push_back({path, r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>(),
                         !lesson && (item.contains("text") || drawnButton), item.value("opaque", false)});
    }
    const float canvasWidth = ui.at("canvas")[0].get<float>(), canvasHeight = ui.at("canvas")[1].get<float>();
    auto visible = [&](size_t i) {
        const LayoutBox& box = boxes[i];
        if (!box.candidate || box.x1 - box.x0 < 1.0f || box.y1 - box.y0 < 1.0f) return false;
        if (box.x1 <= 0.0f || box.y1 <= 0.0f || box.x0 >= canvasWidth || box.y0 >= canvasHeight) return false;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[j].opaque && !IsUnder(box, boxes[j]) && Contains(boxes[j], box)) return false;
        return true;
    };
    std::vector<size_t> shown;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (visible(i)) shown.push_back(i);
    constexpr float cSliver = 2.0f; // canvas units: edges that touch are fine
    std::vector<std::string> overlaps;
    for (size_t a = 0; a < shown.size(); ++a) {
        for (size_t b = a + 1; b < shown.size(); ++b) {
            const LayoutBox &p = boxes[shown[a]], &q = boxes[shown[b]];
            if (IsUnder(p, q) || IsUnder(q, p)) continue;
            const float w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
            const float h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            if (w > cSliver && h > cSliver) overlaps.push_back(p.path + " <-> " + q.path);
        }
    }
    return overlaps;
}

// --- contrast -------------------------------------------------------------------------------

// WCAG relative luminance of an sRGB colour (components 0..1).
float Luminance(float r, float g, float b) {
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}
float Ratio(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // x from the left, y from the top, like the file; components 0..1.
    Engine::Vec3 At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
        return Engine::Vec3(p[0], p[1], p[2]) / 255.0f;
    }
};

// Large text (WCAG: 24 CSS pixels, or 18.7 bold): a phone's 1080 canvas units are 360 CSS pixels wide.
bool LargeText(float fontSize, bool bold) { return fontSize >= 72.0f || (bold && fontSize >= 56.0f); }

// Each visible text against what the screenshot shows behind it: of the pixels of its rect, the
// one of median difference from the text's colour stands for the background (a text's glyphs
// cover well under half of its rect). At least 4.5:1, 3:1 for large text. As "path 'text'
// ratio" lines.
std::vector<std::string> LowContrast(const json& ui, const Picture& shot) {
    // The dump's "screen" is the whole window in canvas units (the banner's band and the side
    // bands too), so it maps canvas units to the screenshot's pixels however the canvas sits.
    const json& whole = ui.at("screen");
    const Engine::Vec2 screenMin{whole[0].get<float>(), whole[1].get<float>()};
    const float pixelsPerUnit = static_cast<float>(shot.width) / (whole[2].get<float>() - screenMin.x);
    std::vector<std::string> low;
    std::vector<float> differences;
    const json& items = ui.at("items");
    for (size_t i = 0; i < items.size(); ++i) {
        const json& item = items[i];
        if (!item.contains("color")) continue;
        const std::string path = item.at("path").get<std::string>();
        if (path.find("/TutorialPanel/") != std::string::npos) continue; // see Overlaps
        const json& c = item.at("color");
        const float alpha = c[3].get<float>();
        if (alpha < 0.5f) continue; // fading in or out
        const json& r = item.at("rect");
        const Engine::Rect canvasRect{{r[0].get<float>(), r[1].get<float>()}, {r[2].get<float>(), r[3].get<float>()}};
        bool hidden = false; // under an opaque image drawn later, as in Overlaps
        for (size_t j = i + 1; j < items.size() && !hidden; ++j) {
            const json& o = items[j];
            if (!o.value("opaque", false)) continue;
            const std::string cover = o.at("path").get<std::string>();
            const json& q = o.at("rect");
            hidden = !path.starts_with(cover + "/") && q[0].get<float>() <= canvasRect.min.x &&
                     q[1].get<float>() <= canvasRect.min.y && q[2].get<float>() >= canvasRect.max.x &&
                     q[3].get<float>() >= canvasRect.max.y;
        }
        if (hidden) continue;
        const Engine::Rect pixels{(canvasRect.min - screenMin) * pixelsPerUnit, (canvasRect.max - screenMin) * pixelsPerUnit}; // y up
        const int x0 = std::max(0, static_cast<int>(std::ceil(pixels.min.x)));
        const int x1 = std::min(shot.width, static_cast<int>(std::floor(pixels.max.x)));
        const int y0 = std::max(0, static_cast<int>(std::ceil(static_cast<float>(shot.height) - pixels.max.y)));
        const int y1 = std::min(shot.height, static_cast<int>(std::floor(static_cast<float>(shot.height) - pixels.min.y)));
        if ((x1 - x0) * (y1 - y0) < 16) continue;
        const Engine::Vec3 text{c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
        const float textLuminance = Luminance(text.r, text.g, text.b);
        differences.clear();
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Engine::Vec3 p = shot.At(x, y);
                differences.push_back(Luminance(p.r, p.g, p.b) - textLuminance);
            }
        std::nth_element(differences.begin(), differences.begin() + static_cast<long>(differences.size() / 2),
                         differences.end(), [](float a, float b) { return std::abs(a) < std::abs(b); });
        const float background = textLuminance + differences[differences.size() / 2];
        // A translucent text is the blend of its colour and the background.
        const float glyphs = alpha * textLuminance + (1.0f - alpha) * background;
        const float ratio = Ratio(glyphs, background);
        const float fontSize = item.value("fontSize", 36.0f);
        const float needed = LargeText(fontSize, item.value("bold", false)) ? 3.0f : 4.5f;
        if (ratio >= needed) continue;
        low.push_back(
            fmt::format("{} '{}' {:.2f}:1 (needs {}:1, {:.0f} units)", path, item.value("text", ""), ratio, needed, fontSize));
    }
    return low;
}

struct Screen {
    const char* name;
    const char* actions; // after the start screen is up; the dump and quit follow
    float at;            // seconds after the start screen when the frame is taken
};

const Screen cScreens[] = {
    // With money for two upgrades of the three, so both the lit and the greyed-out cards are seen.
    {"start", R"({ "at": 0.3, "command": "money", "argument": "70" },)", 1.5f},
    {"weld", R"({ "at": 0.5, "tap": "StartButton" },)", 13.0f},
    {"chest", R"({ "at": 0.5, "tap": "StartButton" }, { "at": 0.8, "command": "chest", "argument": "1" },)", 2.5f},
    {"win", R"({ "at": 0.5, "tap": "StartButton" }, { "at": 0.8, "command": "win", "argument": "40" }, { "at": 2.5, "tap": "NextButton" },)",
     5.0f},
};

const char* const cSizes[] = {"540x960", "1170x2532", "1920x1080"};

TEST(ScreenLayout, NoTextOrButtonOverlapsAnotherAndEveryTextStandsOutOnThePhoneAndMonitorScreens) {
    SKIP_WITHOUT_XVFB();
    const std::filesystem::path shots = std::filesystem::path(WELDRUN_BINARY).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    TestSupport::TempFolder work;
    for (const char* size : cSizes) {
        for (const Screen& screen : cScreens) {
            const std::string name = std::string(screen.name) + "-" + size;
            SCOPED_TRACE(name);
            const std::filesystem::path dump = work.Path() / (name + ".json");
            const std::filesystem::path shot = shots / (name + ".png");
            const std::filesystem::path script = work.Path() / (name + "-script.json");
            const std::string at = std::to_string(screen.at);
            TestSupport::WriteFile(
                script, fmt::format(R"({{ "actions": [ {{ "at": 0, "wait": "StartButton", "timeout": 60 }},{})"
                                    R"( {{ "at": {}, "command": "dump", "argument": "{}" }},)"
                                    R"( {{ "at": {}, "command": "quit" }} ] }})",
                                    screen.actions, at, dump.string(), at));
            std::filesystem::remove(shot);
            const std::filesystem::path data = work.Path() / ("data-" + name);
            const std::string command = std::string("'") + WELDRUN_BINARY + "' --mute --frames 100000 --window " + size +
                                        " --data-dir '" + data.string() + "' --script '" + script.string() +
                                        "' --screenshot '" + shot.string() + "' > /dev/null 2> '" +
                                        (work.Path() / (name + ".log")).string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << TestSupport::ReadFile(work.Path() / (name + ".log"));
            ASSERT_TRUE(std::filesystem::exists(shot));
            ASSERT_TRUE(std::filesystem::exists(dump)) << TestSupport::ReadFile(work.Path() / (name + ".log"));
            const json state = json::parse(TestSupport::ReadFile(dump));
            const json& ui = state.at("ui");
            EXPECT_FLOAT_EQ(ui["canvas"][0].get<float>(), 1080.0f);
            EXPECT_GE(ui["canvas"][1].get<float>(), 1920.0f);
            const std::vector<std::string> overlaps = Overlaps(ui);
            std::string list;
            for (const std::string& line : overlaps)
                list += "\n  " + line;
            EXPECT_TRUE(overlaps.empty()) << "overlapping texts or buttons (see " << shot << "):" << list;

            Picture picture;
            int channels = 0;
            picture.pixels.reset(stbi_load(shot.c_str(), &picture.width, &picture.height, &channels, 3));
            ASSERT_TRUE(picture.pixels) << shot;
            const std::vector<std::string> low = LowContrast(ui, picture);
            std::string lines;
            for (const std::string& line : low)
                lines += "\n  " + line;
            EXPECT_TRUE(low.empty()) << "texts that do not stand out from what is behind them (see " << shot << "):" << lines;
        }
    }
}

} // namespace
#endif
