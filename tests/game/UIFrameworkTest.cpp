// The UI framework: panels found by class and hidden at start-up, the level indicator, the
// settings menu and its saved switches.
#include "support/GameFixture.h"

#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "liveops/sound/Sounds.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "ui/framework/UIManager.h"
#include "ui/items/LevelIndicatorTextUIItem.h"
#include "ui/items/MoneyMarkerItems.h"
#include "ui/items/SettingsMenuUIItem.h"
#include "ui/panels/CoreInGamePanel.h"
#include "ui/panels/JoystickPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace Zalt::Core;
using Engine::Log::Level;

namespace {

// Hidden means all three at once: fully transparent, not interactable and not blocking raycasts. A
// group that kept the last flag would be invisible and still swallow taps meant for what lies
// under it. The checks are EXPECTs, so one failure does not hide the others, and `what` names the
// group in a loop.
void ExpectHidden(const Engine::FadeGroup& group, const std::string& what) {
    EXPECT_EQ(group.alpha, 0.0f) << what;
    EXPECT_FALSE(group.interactable) << what;
    EXPECT_FALSE(group.blocksRaycasts) << what;
}

// UI() and Menu() look their object up at the time of the call, so they stay right in a test that
// shuts the game down and boots it again. References taken from them belong to one boot and have
// to be fetched again after Restart.
class UIFrameworkTest : public TestSupport::GameFixture {
protected:
    UIManager& UI() { return *Service<UIManager>(); }
    SettingsMenuUIItem& Menu() { return *UI().FindItem<CoreInGamePanel, SettingsMenuUIItem>(); }
    // The second argument lets Find return inactive objects too, which the settings elements are
    // while the menu is folded. The name has to exist in the scene, because the result is
    // dereferenced.
    Engine::GameObject& Object(const char* name) {
        Engine::GameObject* object = Scene().Find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // A tap through the UI's hit testing, as a finger would.
    void Tap(const char* name) { ASSERT_TRUE(World().UI().Tap(Object(name))) << name; }
    // Plays until the level is ready, then hides the start panel as the start of a run does
    // (its tap-to-play area lies over the unfolded settings elements).
    bool StepUntilPlayingInRun() {
        // On failure the start panel is left as it is, and the caller's ASSERT_TRUE ends the test.
        if (!StepUntilPlaying()) return false;
        UI().ClosePanel<UpgradeUIPanelForBegining>();
        return true;
    }
    // The image on a settings element's icon child.
    Engine::Image& Icon(const char* element) {
        // The picture is read from the element's first child, so the order of the children in the
        // scene data matters here.
        return *Object(element).GetTransform().Children().front()->GetGameObject().GetComponent<Engine::Image>();
    }
    // The element objects that are shown, with the slot each stands on (-1: on none).
    std::vector<std::pair<std::string, int>> ShownElements() {
        // The result follows the order of the menu's own element list, so comparing it with an
        // expected vector checks the order and the slots together.
        std::vector<std::pair<std::string, int>> shown;
        for (const auto& holder : Menu()._settingElements) {
            if (!holder.Item->ActiveSelf()) continue;
            int slot = -1;
            // Positions are compared exactly, without a tolerance: an element counts as standing
            // on a slot only if it was given that slot's very position. An element that is shown
            // but was not moved comes out as -1 and fails the comparison.
            for (size_t i = 0; i < Menu()._settingUIItemsPositions.size(); ++i)
                if (holder.Item->GetTransform().Position() == Menu()._settingUIItemsPositions[i]->Position())
                    slot = static_cast<int>(i);
            shown.push_back({holder.Item->Name(), slot});
        }
        return shown;
    }
};

TEST_F(UIFrameworkTest, EveryPanelIsHiddenAfterStartUpAndItsItemsAreInitialised) {
    Boot();
    // Without this check an empty list would let the loops below pass without looking at a single
    // panel.
    ASSERT_FALSE(UI()._panelList.empty());
    for (UIPanel* panel : UI()._panelList) {
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->_canvasGroup, nullptr);
    }
    // The panels are closed while the UIManager service starts, so the hidden state can be checked
    // only once that start has been reached.
    ASSERT_TRUE(StepUntil([this] { return StartedService("UIManager"); }));
    for (UIPanel* panel : UI()._panelList) ExpectHidden(*panel->_canvasGroup, panel->GetGameObject().Name());
    // The number is tied to the scene: adding or removing a panel means changing it here.
    EXPECT_EQ(UI()._panelList.size(), 12u);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument in two.
    EXPECT_TRUE((UI().FindItem<CoreInGamePanel, LevelIndicatorTextUIItem>()->IsItemOpen()));
    EXPECT_TRUE(Menu().IsItemOpen());
    EXPECT_TRUE((UI().FindItem<CoreInGamePanel, MoneyUIItem>()->IsItemOpen())) << "ShowMoney opens the money elements";
    EXPECT_FALSE(Menu().IsUnfolded());
    EXPECT_TRUE(ShownElements().empty()) << "the settings menu starts folded";
}

// The panels start closed in their data, so the frames before start-up closes them show the
// loading screen alone (no panel flashes over it at launch).
TEST_F(UIFrameworkTest, NoPanelShowsInTheFramesBeforeStartUpClosesThem) {
    Boot();
    // The body runs before the condition is tested, so at least one frame is looked at, and so is
    // the very frame in which UIManager starts. The cap of 100 frames ends the loop if the service
    // does not start.
    do {
        Step();
        for (UIPanel* panel : UI()._panelList)
            EXPECT_EQ(panel->_canvasGroup->EffectiveAlpha(), 0.0f)
                << panel->GetGameObject().Name() << " in frame " << World().GetClock().FrameCount();
    } while (!StartedService("UIManager") && World().GetClock().FrameCount() < 100);
}

TEST_F(UIFrameworkTest, TheSettingsButtonUnfoldsTheElementsIntoTheirSlotsAndFoldsThemAgain) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    Tap("SettingsButton");
    EXPECT_TRUE(Menu().IsUnfolded());
    // With nothing hidden by the settings, the slot number equals the element's place in the menu:
    // 0, 1, 2.
    const std::vector<std::pair<std::string, int>> all = {{"HapticElement", 0}, {"SoundElement", 1}, {"RestartElement", 2}};
    EXPECT_EQ(ShownElements(), all);
    Step();
    Tap("SettingsButton");
    EXPECT_FALSE(Menu().IsUnfolded());
    EXPECT_TRUE(ShownElements().empty());
    Step();
    // Unfolding a second time has to give the same slots as the first, which would fail if folding
    // left an element displaced or dropped it from the layout.
    Tap("SettingsButton");
    EXPECT_EQ(ShownElements(), all);
}

// Nothing lies over the unfolded elements: not the start panel's tap-to-play area before a
// run, nor anything of the run.
TEST_F(UIFrameworkTest, TheUnfoldedElementsTakeTheirTapsOnTheStartScreenAndInARun) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    // The order of the moments matters: the run is entered from the start screen by its button,
    // and the loop has no way back. Each pass leaves the menu folded, so that the next tap on the
    // settings button unfolds it.
    for (const char* moment : {"start screen", "run"}) {
        SCOPED_TRACE(moment);
        if (std::string(moment) == "run") {
            Tap("StartButton");
            Step(30);
        }
        Tap("SettingsButton");
        ASSERT_TRUE(Menu().IsUnfolded());
        // Asking for the reason instead of a yes or no makes a failure print what keeps the
        // element from being tapped.
        for (const char* element : {"HapticElement", "SoundElement", "RestartElement"})
            EXPECT_EQ(World().UI().WhyNotTappable(Object(element)), "") << element;
        // The pair of taps proves that the element really receives them, and leaves the saved
        // switch as it was for the next pass.
        Tap("SoundElement");
        Tap("SoundElement");
        EXPECT_TRUE(Data().GetValue<bool>("Sound")) << "two taps switch the sound off and on again";
        Tap("SettingsButton");
        Step();
    }
}

TEST_F(UIFrameworkTest, HiddenSettingElementsTakeNoSlot) {
    UseContentCopy();
    // The edit comes before Boot, so that the game starts with the changed list. It names the
    // types in the order 2, 1, 0 and hides type 1, which is the sound element.
    EditContent("settings/GeneralGameSettings.json", [](nlohmann::json& settings) {
        // The list's own order does not matter; the menu's element order does.
        settings["UISettings"]["ShowSettingElementList"] = {{{"SettingType", 2}, {"ShowSettingElement", true}},
                                                             {{"SettingType", 1}, {"ShowSettingElement", false}},
                                                             {{"SettingType", 0}, {"ShowSettingElement", true}}};
    });
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    Tap("SettingsButton");
    // Sound is hidden, so Restart moves up from slot 2 to slot 1 and no gap is left between the
    // elements.
    EXPECT_EQ(ShownElements(), (std::vector<std::pair<std::string, int>>{{"HapticElement", 0}, {"RestartElement", 1}}));
}

TEST_F(UIFrameworkTest, TheLevelIndicatorShowsTheWordASpaceAndTheLevelNumber) {
    Boot();
    ASSERT_TRUE(StepUntilPlaying());
    Engine::Text& label = *UI().FindItem<CoreInGamePanel, LevelIndicatorTextUIItem>()->_moneyText;
    EXPECT_EQ(label.text, "LVL 1 \u00b7 FIRST RUN"); // the level's name follows its number
    // The label already starts with the new number when the command returns, before another frame
    // is played. The full text, with the level's name, is compared once the level is playing.
    ASSERT_TRUE(World().Commands().Run("level", "12"));
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(label.text.rfind("LVL 12", 0), 0u) << label.text;
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(label.text, "LVL 12 \u00b7 EASY OR HARD");
    EXPECT_EQ(Data().GetLevel(), 12);
}

// One row for each saved switch. The flag is a function and not a stored value or pointer, because
// the service has to be looked up anew after the reboots inside the loop.
struct ToggleCase {
    const char* element;
    const char* key;
    const char* onSprite;
    const char* offSprite;
    std::function<bool()> serviceFlag; // the service's on/off flag
};

TEST_F(UIFrameworkTest, ATapOnASwitchStoresItsNegationShowsItsSpriteAndSetsTheServiceFlag) {
    const ToggleCase cases[] = {
        {"SoundElement", "Sound", "sound-on", "sound-off", [this] { return Service<SoundManager>()->_isActive; }},
        {"HapticElement", "Haptic", "vibration-on", "vibration-off", [this] { return Service<HapticManager>()->_active; }},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.element);
        // The preferences are removed between Shutdown and Boot, so each case starts without a
        // stored switch and sees the default, which is on. Otherwise the second case would start
        // from what the first one saved.
        Shutdown();
        std::filesystem::remove(PreferencesFile());
        Boot();
        ASSERT_TRUE(StepUntilPlayingInRun());
        Engine::Image& image = Icon(c.element);
        EXPECT_EQ(image.sprite, c.onSprite);
        EXPECT_TRUE(c.serviceFlag());

        // The elements are inactive while the menu is folded, so it has to be unfolded before a
        // switch can be tapped.
        Tap("SettingsButton");
        Tap(c.element);
        EXPECT_FALSE(Data().GetValue<bool>(c.key));
        // This compares the saved text itself, for the sound switch {"K":"Sound","V":false}. A
        // change in the save format, even of spacing or member order, has to be followed here.
        EXPECT_NE(StoredSave().find(std::string("{\"K\":\"") + c.key + "\",\"V\":false}"), std::string::npos);
        EXPECT_EQ(image.sprite, c.offSprite);
        EXPECT_FALSE(c.serviceFlag());

        Restart(); // the switch lives in the save store and is read at start-up
        ASSERT_TRUE(StepUntilPlayingInRun());
        // The image is fetched again, since the reference above was taken from the scene of the
        // boot before.
        Engine::Image& after = Icon(c.element);
        EXPECT_EQ(after.sprite, c.offSprite);
        EXPECT_FALSE(c.serviceFlag());

        // The menu starts folded after every boot, so it needs unfolding once more.
        Tap("SettingsButton");
        Tap(c.element);
        EXPECT_TRUE(Data().GetValue<bool>(c.key));
        EXPECT_EQ(after.sprite, c.onSprite);
        EXPECT_TRUE(c.serviceFlag());
    }
}

TEST_F(UIFrameworkTest, TurningSoundOffStopsTheSoundsThatArePlaying) {
    Boot();
    ASSERT_TRUE(StepUntilPlayingInRun());
    SoundManager& sound = *Service<SoundManager>();
    // The loop has to be running before the switch is tapped; otherwise silence afterwards would
    // prove nothing. The two ASSERTs below make sure of it.
    sound.PlaySound(Sounds::SuccessWeld, 0.1f); // a weld loop
    ASSERT_NE(sound._weldSuccessAudio, nullptr);
    ASSERT_TRUE(sound._weldSuccessAudio->IsPlaying());
    Tap("SettingsButton");
    Tap("SoundElement");
    EXPECT_FALSE(sound._weldSuccessAudio->IsPlaying());
    // The other weld sound has its own source, which this test has not started before, so its
    // silence comes from the refused call and not from the stop above.
    sound.PlaySound(Sounds::FailWeld, 0.1f);
    EXPECT_FALSE(sound._weldFailAudio->IsPlaying()) << "nothing plays while sound is off";
}

// Panels and items of a hand-built canvas, to show the lookup rules apart from the game's data.
class ProbePanel : public UIPanel {};
// Counts the calls, so that a test can tell "initialised once" from "not at all" and from "twice".
class ProbeItem : public UIItem {
public:
    void InitializeUIItems() override { ++initialised; }
    int initialised = 0;
};

// Builds two panels of the same class by hand, each with its own fade group and one item, and
// fills the lists that the lookups search. InitializeUI is not called here: a test that needs the
// start-up state calls it itself, and the others find the groups as they were created.
class PanelLookupTest : public TestSupport::WorldFixture {
protected:
    PanelLookupTest() {
        Engine::Log::SetConsoleEnabled(false);
        Scene().CreateObject("ServiceManager").AddComponent<ServiceManager>();
        ui = &Scene().CreateObject("UIManager").AddComponent<UIManager>();
        for (const char* name : {"First", "Second"}) {
            Engine::GameObject& object = Scene().CreateObject(name);
            auto& panel = object.AddComponent<ProbePanel>();
            panel._canvasGroup = &object.AddComponent<Engine::FadeGroup>();
            Engine::GameObject& itemObject = Scene().CreateObject(std::string(name) + "Item", &object.GetTransform());
            auto& item = itemObject.AddComponent<ProbeItem>();
            item._canvasGroup = &itemObject.AddComponent<Engine::FadeGroup>();
            panel._uiItemList.push_back(&item);
            panels.push_back(&panel);
            items.push_back(&item);
            // The order of insertion decides which panel is the first, and with it the answer of
            // every lookup by class.
            ui->_panelList.push_back(&panel);
        }
    }
    UIManager* ui = nullptr;
    std::vector<ProbePanel*> panels;
    std::vector<ProbeItem*> items;
};

TEST_F(PanelLookupTest, TwoPanelsOfOneClassAlwaysAnswerWithTheFirst) {
    // Start-up walks the whole list, so the second panel is hidden and its item initialised too,
    // although a lookup by class does not reach them.
    ui->InitializeUI();
    for (int i = 0; i < 2; ++i) {
        ExpectHidden(*panels[i]->_canvasGroup, "panel " + std::to_string(i));
        EXPECT_EQ(items[i]->initialised, 1) << "item " << i;
    }
    EXPECT_EQ(ui->FindPanel<ProbePanel>(), panels[0]);
    EXPECT_EQ((ui->FindItem<ProbePanel, ProbeItem>()), items[0]);

    ui->OpenPanel<ProbePanel>();
    EXPECT_EQ(panels[0]->_canvasGroup->alpha, 1.0f);
    EXPECT_TRUE(panels[0]->_canvasGroup->interactable);
    EXPECT_TRUE(panels[0]->_canvasGroup->blocksRaycasts);
    ExpectHidden(*panels[1]->_canvasGroup, "the second panel");
    ui->ClosePanel<ProbePanel>();
    ExpectHidden(*panels[0]->_canvasGroup, "the first panel, closed");

    // No panel of this class is in the list. The lookups answer with null, and opening such a
    // panel has to return quietly instead of dereferencing it.
    EXPECT_EQ(ui->FindPanel<JoystickPanel>(), nullptr);
    EXPECT_EQ((ui->FindItem<JoystickPanel, ProbeItem>()), nullptr);
    ui->OpenPanel<JoystickPanel>(); // nothing to act on
}

TEST_F(PanelLookupTest, ItemsShowAndHideWithoutTouchingHitTestBlocking) {
    Engine::FadeGroup& group = *items[0]->_canvasGroup;
    // The flag is set to false first, so that an item's opening would be caught if it switched the
    // flag on, as a panel's opening does.
    group.blocksRaycasts = false;
    ui->CloseUIItem<ProbePanel, ProbeItem>();
    EXPECT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    ui->OpenUIItem<ProbePanel, ProbeItem>();
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    // InitializeUI was not called in this test, so the second item still has its full alpha, and
    // closing the first one must not have changed that.
    EXPECT_EQ(items[1]->_canvasGroup->alpha, 1.0f) << "only the first panel's item";
}

} // namespace
