#ifdef WELDRUN_HAS_WINDOW
// The game in a real window at a phone's size and a tall phone's: the start screen, a weld
// section, the chest and the win panel. Each run writes the screenshot of the frame it checks
// into build/screenshots/ (kept for people to look at) and the UI's rectangles of that frame
// (the state dump's "ui" section), in which no text or button may overlap another.
#include "WindowTestSupport.h"

#include "support/GameRun.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

struct Box {
    std::string path;
    float x0, y0, x1, y1;
    bool candidate; // a text, or a button that draws something (not a bare tap area)
    bool opaque;    // an opaque image: what it covers cannot be seen
};

bool Contains(const Box& outer, const Box& inner) {
    return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
}
bool IsUnder(const Box& child, const Box& parent) { return child.path.starts_with(parent.path + "/"); }

// Pairs of visible texts and buttons whose rects overlap by more than a sliver, as
// "a <-> b" lines. A text or button on or inside another counts as part of it; anything fully
// covered by an opaque image drawn later (a panel's backdrop) is hidden and not checked.
std::vector<std::string> Overlaps(const json& ui) {
    std::vector<Box> boxes;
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
        const Box& box = boxes[i];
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
            const Box &p = boxes[shown[a]], &q = boxes[shown[b]];
            if (IsUnder(p, q) || IsUnder(q, p)) continue;
            const float w = std::min(p.x1, q.x1) - std::max(p.x0, q.x0);
            const float h = std::min(p.y1, q.y1) - std::max(p.y0, q.y0);
            if (w > cSliver && h > cSliver) overlaps.push_back(p.path + " <-> " + q.path);
        }
    }
    return overlaps;
}

struct Screen {
    const char* name;
    const char* actions; // after the start screen is up; the dump and quit follow
    float at;            // seconds after the start screen when the frame is taken
};

const Screen cScreens[] = {
    {"start", "", 1.0f},
    {"weld", R"({ "at": 0.5, "tap": "StartButton" },)", 13.0f},
    {"chest", R"({ "at": 0.5, "tap": "StartButton" }, { "at": 0.8, "command": "chest", "argument": "1" },)", 2.5f},
    {"win", R"({ "at": 0.5, "tap": "StartButton" }, { "at": 0.8, "command": "win" }, { "at": 2.5, "tap": "NextButton" },)",
     5.0f},
};

const char* const cSizes[] = {"540x960", "1170x2532"};

TEST(ScreenLayout, NoTextOrButtonOverlapsAnotherOnThePhoneScreensAndTheyAreKeptAsScreenshots) {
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
        }
    }
}

} // namespace
#endif
