// Development aids: the marked-up log lines, the frame-time label, the profiler overlay and the
// list of available profiler counters.
#include "support/GameFixture.h"
#include "support/WorldFixture.h"

#include "core/debug/Debug2.h"
#include "core/debug/FpsDisplay.h"
#include "core/debug/GetAvailableProfilerStats.h"
#include "core/debug/ProfilerController.h"
#include "core/debug/ProfilerRecorder.h"
#include "core/save/FileManager.h"
#include "core/save/SavedRanges.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/debug/DebugCommands.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/Button.h"
#include "progression/upgrade/HelperUpgradeUI.h"
#include "progression/upgrade/SetterUpgrade.h"
#include "progression/upgrade/UpgradeManager.h"
#include "ui/items/MoneyTextUIItem.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

using namespace Zalt::Core;

namespace {

// Covers the debugging aids at three depths. The log helper and the counter recorder are called
// directly, with only a log capture or a local profiler around them. OverlayTest builds a canvas
// and one label by hand, adds an overlay component to it and steps the world so that the component
// can write its text. GameOverlayTest boots the game, waits until it is playing and then works
// through the named debug commands, checking overlays, balance and buy buttons. Order matters in
// the overlay tests: a counter has to be set before the step or text build that reads it.
TEST(Debug2Test, LinesCarryTheSizeAndColourMarkUp) {
    struct Case {
        std::function<void()> log;
        std::string line;
    };
    // The last integer is the text size, and anything before it joins the line with blanks
    // between: ("a", 7, 12) gives "a 7" at size 12. A colour placed before the size replaces the
    // default #FF69B4 and is not printed itself.
    const Case cases[] = {
        {[] { Debug2::Log("a", 20); }, "<size=20><color=#FF69B4>a</color></size>"},
        {[] { Debug2::Log("a", 7, 12); }, "<size=12><color=#FF69B4>a 7</color></size>"},
        {[] { Debug2::Log(1, 2.5, "x", ColorForDebug2::Red(), 12); }, "<size=12><color=#FF0000>1 2.5 x</color></size>"},
        {[] { Debug2::Log("gate", ColorForDebug2::DarkPink(), 9); }, "<size=9><color=#FF1493>gate</color></size>"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps the earlier rows' lines out of the count, so exactly
        // one line is expected every time.
        Engine::Log::Capture log;
        c.log();
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0].text, c.line);
        EXPECT_EQ(log.Lines()[0].level, Engine::Log::Level::Info);
    }
    Engine::Log::Capture quiet;
    Debug2::LogEditor("level order", 12);
    EXPECT_TRUE(quiet.Lines().empty()) << "editor lines stay out of the game's log";
    // This compares the colours through Value; the next line reads one through its conversion to a
    // string, so both ways of getting at the code are exercised.
    EXPECT_EQ(ColorForDebug2::Grey().Value, ColorForDebug2::Gray().Value);
    EXPECT_EQ(std::string(ColorForDebug2::Gold()), "#FFD700");
}

TEST(ProfilerRecorderTest, TheAverageDividesByTheCapacity) {
    Engine::Profiler profiler;
    ProfilerRecorder recorder;
    // The capacity of 15 is larger than the three samples that follow, so the average is taken
    // while the recorder is still partly empty.
    recorder.Start(profiler, Engine::Profiler::cDrawCalls, 15);
    for (double calls : {30.0, 60.0, 90.0}) {
        profiler.SetCounter(Engine::Profiler::cDrawCalls, calls);
        recorder.Sample(profiler);
    }
    EXPECT_DOUBLE_EQ(recorder.LastValue(), 90.0);
    // The samples sum to 30 + 60 + 90 = 180, and dividing by the 15 slots gives 12; dividing by
    // the three samples taken would give 60.
    EXPECT_DOUBLE_EQ(recorder.Average(), 180.0 / 15.0);
    recorder.Dispose();
    // The counter moves well away from 90, so a sample wrongly taken after Dispose would show up
    // as 1000.
    profiler.SetCounter(Engine::Profiler::cDrawCalls, 1000.0);
    recorder.Sample(profiler);
    EXPECT_DOUBLE_EQ(recorder.LastValue(), 90.0) << "a disposed recorder takes no samples";
}

class OverlayTest : public TestSupport::WorldFixture {
protected:
    // Points file output at the fixture's data folder, where the profiler test later opens
    // AvailableStats.txt.
    void SetUp() override { FileManager::SetFolder(DataPath()); }
    // Each call makes a canvas of its own and hangs the label below it. The rect and the text are
    // added first, so an overlay component added by the caller finds them already there.
    Engine::GameObject& Label(const std::string& name) {
        Engine::GameObject& canvas = Scene().CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::GameObject& label = Scene().CreateObject(name, &canvas.GetTransform());
        label.AddComponent<Engine::UIRect>();
        label.AddComponent<Engine::Text>();
        return label;
    }
};

TEST_F(OverlayTest, TheFrameTimeLabelIsTwoPercentOfTheScreenAndHoldsTheFrameRateAt120) {
    // Two percent of 1920 is 38.4 and of 960 is 19.2; the result is a whole number of pixels.
    EXPECT_EQ(FpsDisplay::LabelPixelHeight(1920), 38);
    EXPECT_EQ(FpsDisplay::LabelPixelHeight(960), 19);
    Engine::GameObject& label = Label("Fps");
    auto& display = label.AddComponent<FpsDisplay>();
    // Starting from 60 makes the 120 expected after the steps meaningful: it can't be left over
    // from the setup.
    World().GetClock().SetTargetFrameRate(60);
    Step(300); // without a runner's display time the smoothing settles on the fixed 1/60 s
    EXPECT_EQ(World().GetClock().TargetFrameRate(), 120);
    EXPECT_EQ(display.LabelText(), "16.7 ms (60 fps), step 16.7 ms");
    // A display at 120 Hz draws every step twice: it shows the display's time beside the step.
    World().GetProfiler().SetCounter(Zalt::Core::FpsDisplay::cDisplayFrameCounter, 1e9 / 120.0);
    // The counter is in nanoseconds: 1e9 / 120 is about 8.33 million, or 8.3 ms. The many steps
    // give the smoothed value time to move from 16.7 down to it, while the step time stays as it
    // was.
    Step(300);
    EXPECT_EQ(display.LabelText(), "8.3 ms (120 fps), step 16.7 ms");
    EXPECT_EQ(label.GetComponent<Engine::Text>()->text, "8.3 ms (120 fps), step 16.7 ms");
}

TEST_F(OverlayTest, TheProfilerOverlayListsTheCountersAndShowsFiveLines) {
    World().GetProfiler().SetCounter(Engine::Profiler::cDrawCalls, 42.0);
    Engine::GameObject& label = Label("Profiler");
    // The object is inactive while the component is added, so enabling happens at the later
    // SetActive(true) and not inside AddComponent.
    label.SetActive(false);
    auto& overlay = label.AddComponent<ProfilerController>();
    label.SetActive(true); // enabling writes the list of counters
    std::ifstream file(DataPath() / "AvailableStats.txt");
    ASSERT_TRUE(file.good());
    std::stringstream listed;
    listed << file.rdbuf();
    EXPECT_EQ(listed.str(), GetAvailableProfilerStats::EnumerateProfilerStats(World().GetProfiler()));
    // A search from the back limited to position 0 can only match at the start, so this is a
    // "starts with" test.
    EXPECT_EQ(listed.str().rfind("Available stats:\n", 0), 0u);
    EXPECT_NE(listed.str().find("Render\t\t - Draw Calls Count\t\t - Count\n"), std::string::npos) << listed.str();
    // Sorted by category: Internal before Memory before Render.
    EXPECT_LT(listed.str().find("Internal"), listed.str().find("Memory"));
    EXPECT_LT(listed.str().find("Memory"), listed.str().find("Render"));

    Step(3);
    // The counter is set and sampled by hand after the steps, so the last draw call value is 42
    // whatever the steps recorded. The text must be built after the sample to contain it.
    World().GetProfiler().SetCounter(Engine::Profiler::cDrawCalls, 42.0);
    overlay.drawCallsRecorder.Sample(World().GetProfiler());
    overlay.BuildText();
    const std::string& text = overlay.StatsText();
    std::istringstream lines(text);
    std::string line;
    const char* prefixes[] = {"Fps:\t\t       ", "Frame Time:\t       ", "GC Memory:\t       ",
                              "System Memory: ", "Draw Calls:\t       42"};
    // Lines are read one after another, so this also fixes their order; only the last prefix
    // includes a value.
    for (const char* prefix : prefixes) {
        ASSERT_TRUE(std::getline(lines, line)) << text;
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
    }
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find(" ms\n"), std::string::npos);
    EXPECT_NE(text.find(" mb\n"), std::string::npos);
}

// The main scene carries both overlays, hidden until their debug command shows them.
class GameOverlayTest : public TestSupport::GameFixture {
protected:
    // Returns the first component of the type, or null when the scene has none. The tests look the
    // overlays up while they are hidden, so the walk has to reach inactive objects too.
    template <class T> T* Overlay() {
        T* found = nullptr;
        Scene().ForEachComponent([&](Engine::Component& component) {
            if (!found) found = dynamic_cast<T*>(&component);
        });
        return found;
    }
};

TEST_F(GameOverlayTest, TheDebugCommandsShowAndHideTheMainScenesOverlays) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    auto* fps = Overlay<FpsDisplay>();
    auto* profiler = Overlay<ProfilerController>();
    ASSERT_TRUE(fps && profiler) << "the main scene has no debug overlays";
    EXPECT_FALSE(fps->IsActiveAndEnabled());
    EXPECT_FALSE(profiler->IsActiveAndEnabled());
    // One command both shows and hides: the first run turns each overlay on, and the same run
    // further down turns it off again.
    for (const char* command : {"fps", "profiler"}) ASSERT_TRUE(World().Commands().Run(command));
    Step(30);
    EXPECT_TRUE(fps->IsActiveAndEnabled());
    EXPECT_TRUE(profiler->IsActiveAndEnabled());
    EXPECT_NE(fps->LabelText().find(" fps)"), std::string::npos) << fps->LabelText();
    for (const char* command : {"fps", "profiler"}) ASSERT_TRUE(World().Commands().Run(command));
    Step();
    EXPECT_FALSE(fps->IsActiveAndEnabled());
    EXPECT_FALSE(profiler->IsActiveAndEnabled());
}

// The money debug command pays like the game does: the saved balance and every balance on screen.
TEST_F(GameOverlayTest, TheMoneyCommandAddsToTheBalanceAndEveryShownBalanceFollows) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    // Two payments tell adding from setting: 250 and then 5 must give 255, not 5.
    ASSERT_TRUE(World().Commands().Run("money", "250"));
    ASSERT_TRUE(World().Commands().Run("money", "5"));
    EXPECT_EQ(Service<Zalt::Core::UpgradeManager>()->GetMoney(), 255);
    int texts = 0;
    Scene().ForEachComponent([&](Engine::Component& component) {
        // Items without a text show nothing and are skipped. No step runs between the command and
        // this check, so the new target has to arrive during the command itself.
        if (auto* item = dynamic_cast<Zalt::Core::MoneyTextUIItem*>(&component); item && item->_moneyText) {
            EXPECT_EQ(item->Target(), 255) << item->GetGameObject().Name();
            ++texts;
        }
    });
    EXPECT_GE(texts, 4) << "the in-level bar, the win panel and both upgrade views show the balance";
}

// The money command saturates like every other sum of money: the balance stops at its ceiling
// and never goes below zero.
TEST_F(GameOverlayTest, TheMoneyCommandSaturatesAtTheBalanceLimits) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    auto& upgrades = *Service<Zalt::Core::UpgradeManager>();
    // One such payment is just 647 below the largest 32-bit int, so a plain int sum of two would
    // overflow.
    ASSERT_TRUE(World().Commands().Run("money", "2147483000"));
    ASSERT_TRUE(World().Commands().Run("money", "2147483000"));
    EXPECT_EQ(upgrades.GetMoney(), Zalt::Core::SavedRanges::cMaxMoney);
    ASSERT_TRUE(World().Commands().Run("money", "-2147483647"));
    ASSERT_TRUE(World().Commands().Run("money", "-2147483647"));
    EXPECT_EQ(upgrades.GetMoney(), 0);
}

// Like a payment, the money command redraws the buy buttons of every upgrade panel: what the
// new balance covers can be bought at once.
TEST_F(GameOverlayTest, TheMoneyCommandOpensTheBuyButtonsTheBalanceNowCovers) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    auto& upgrades = *Service<UpgradeManager>();
    struct Stat {
        std::string_view key;
        int price, level, length;
    };
    // Prices and levels are read once, before the balance changes; the key later finds the
    // matching button on each panel.
    const Stat stats[] = {
        {UpgradeManager::Power, upgrades.PowerMoney(), upgrades.GetPower(), upgrades.PowerLength()},
        {UpgradeManager::Rate, upgrades.WeldRateMoney(), upgrades.GetWeldRate(), upgrades.WeldRateLength()},
        {UpgradeManager::Income, upgrades.IncomeMoney(), upgrades.GetIncome(), upgrades.IncomeLength()},
        {UpgradeManager::Size, upgrades.SizeMoney(), upgrades.GetSize(), upgrades.SizeLength()},
        {UpgradeManager::Accuracy, upgrades.AccuracyMoney(), upgrades.GetAccuracy(), upgrades.AcurracyLength()},
    };
    int highest = 0;
    for (const Stat& stat : stats) highest = std::max(highest, stat.price);
    // If the balance already covered the dearest price, the buttons could be open without any
    // redraw and the test would prove nothing.
    ASSERT_GT(highest, upgrades.GetMoney()) << "some button must start closed";
    // Pays only the difference, so the balance ends exactly at the highest price, and a price
    // equal to the balance must count as covered.
    ASSERT_TRUE(World().Commands().Run("money", std::to_string(highest - upgrades.GetMoney())));
    int drawn = 0;
    for (SetterUpgrade* setter : upgrades._setterUpgradeList)
        for (const Stat& stat : stats) {
            HelperUpgradeUI* helper = setter ? setter->Find(stat.key) : nullptr;
            // Skips panels that lack this stat and stats at their last level: with a length of 10,
            // level 9 has nothing left to buy.
            if (!helper || !helper->Button || stat.level >= stat.length - 1) continue;
            EXPECT_TRUE(helper->Button->Enabled()) << setter->GetGameObject().Name() << " " << stat.key;
            ++drawn;
        }
    // Guards against a loop that skipped everything and so checked nothing.
    EXPECT_GE(drawn, 5) << "the start panel's and the end panel's buttons";
}

} // namespace
