// The start screen as a player meets it, at a phone's size and a tall phone's: the character is
// not hidden behind the start panel, every tap on the screen below the top bar either presses a
// button or starts the run, and the goal names the level and what a centre weld pays.
#include "support/GameFixture.h"

#include "engine/camera/CameraBrain.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/render/CameraProjection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "progression/upgrade/StartGoalUIItem.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "ui/framework/ButtonClick.h"
#include "ui/framework/UIManager.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

using namespace Zalt::Core;

namespace {

const Engine::Vec2 cScreens[] = {{1080.0f, 1920.0f}, {1170.0f, 2532.0f}};

class StartScreenTest : public TestSupport::GameFixture {
protected:
    void BootAt(Engine::Vec2 screen) {
        Shutdown();
        Boot();
        auto backend = std::make_unique<Engine::ScriptedInputBackend>();
        backend->SetScreenSize(screen);
        World().GetInput().SetBackend(std::move(backend));
        ASSERT_TRUE(StepUntilPlaying());
        Step(30); // the camera has settled on the character
        ASSERT_TRUE(Service<UIManager>()->FindPanel<UpgradeUIPanelForBegining>()->IsPanelOpen());
    }
    Zalt::InGame::InGameCharacterManager& Characters() {
        return *Game().GetInGameManager<Zalt::InGame::InGameCharacterManager>();
    }
    // A world point on the canvas, through the live camera (whose view fills the screen above
    // the banner's band).
    Engine::Vec2 OnCanvas(const Engine::Vec3& point) {
        const Engine::Rect area = World().UI().ViewArea();
        const Engine::Vec2 size = area.Size();
        const Engine::CameraState view = World().Cameras().Output();
        const Engine::CameraProjection camera = Engine::MakeCameraProjection(
            view.position, view.rotation, view.fieldOfView, size.x / size.y, view.nearClip, view.farClip);
        Engine::Vec2 pixel{0.0f};
        float distance = 0.0f;
        EXPECT_TRUE(Engine::WorldToViewport(camera, point, size, pixel, distance));
        return World().UI().ScreenToCanvas(pixel + area.min);
    }
    static std::string Where(Engine::Vec2 p) { return fmt::format("({:.0f}, {:.0f})", p.x, p.y); }
};

TEST_F(StartScreenTest, NothingDrawnOnTheStartPanelCoversTheCharacter) {
    for (const Engine::Vec2 screen : cScreens) {
        SCOPED_TRACE(Where(screen));
        BootAt(screen);
        const Engine::Vec3 feet = Characters().GetCharacter()->GetTransform().Position();
        // The body from the knees to the head, in the middle and at both shoulders.
        std::vector<Engine::Vec2> body;
        for (const float up : {0.5f, 1.0f, 1.5f})
            for (const float side : {-0.35f, 0.0f, 0.35f}) body.push_back(OnCanvas(feet + Engine::Vec3(side, up, 0.0f)));
        Engine::GameObject* panel = Scene().Find("UpgradeUIPanelForBegining");
        ASSERT_NE(panel, nullptr);
        for (const Engine::UIDrawItem& item : World().UI().CollectDrawables()) {
            if (!item.image || item.alpha <= 0.01f || item.image->color.a * item.alpha < 0.3f) continue;
            bool onPanel = false;
            for (const Engine::Transform* t = &item.object->GetTransform(); t; t = t->Parent())
                onPanel = onPanel || &t->GetGameObject() == panel;
            if (!onPanel) continue;
            for (const Engine::Vec2 point : body)
                EXPECT_FALSE(item.rect.Contains(point)) << item.object->Name() << " covers the character at " << Where(point);
        }
    }
}

TEST_F(StartScreenTest, EveryTapBelowTheTopBarPressesAButtonOrStartsTheRun) {
    for (const Engine::Vec2 screen : cScreens) {
        SCOPED_TRACE(Where(screen));
        BootAt(screen);
        Engine::UISystem& ui = World().UI();
        const Engine::Vec2 canvas = ui.Mapping().size;
        constexpr float cTopBar = 240.0f; // the level label, the balance and the settings button
        // Under the gear the settings menu unfolds its toggles; they must stay tappable.
        const auto settingsColumn = [&](float x, float y) { return x < 200.0f && y > canvas.y - 640.0f; };
        std::vector<std::string> dead;
        for (float y = 20.0f; y < canvas.y - cTopBar; y += 40.0f) {
            for (float x = 20.0f; x < canvas.x; x += 40.0f) {
                if (settingsColumn(x, y)) continue;
                // A greyed-out card (not affordable) takes the tap and does nothing, as it shows.
                const Engine::UIHit hit = ui.Raycast({x, y});
                if (!hit.button && !(hit.object && hit.object->GetComponentInParent<Engine::Button>()))
                    dead.push_back(Where({x, y}));
            }
        }
        EXPECT_TRUE(dead.empty()) << dead.size() << " points take no tap, the first " << (dead.empty() ? "" : dead[0]);
        // Off the buttons, the tap starts the run: the road left of the middle and the band over START.
        for (const Engine::Vec2 point : {Engine::Vec2(canvas.x * 0.12f, canvas.y * 0.62f),
                                         Engine::Vec2(canvas.x * 0.5f, canvas.y * 0.56f)}) {
            const Engine::UIHit hit = ui.Raycast(point);
            ASSERT_NE(hit.button, nullptr) << Where(point);
            const auto* click = hit.button->GetGameObject().GetComponent<ButtonClick>();
            ASSERT_NE(click, nullptr) << hit.button->GetGameObject().Name();
            EXPECT_EQ(click->method, "StartGameButton") << Where(point) << " lands on " << hit.button->GetGameObject().Name();
        }
    }
}

TEST_F(StartScreenTest, TheGoalNamesTheLevelAndWhatACentreWeldPaysAndFollowsIncomePurchases) {
    BootAt(cScreens[0]);
    auto* goal = Service<UIManager>()->FindItem<UpgradeUIPanelForBegining, StartGoalUIItem>();
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(goal->_levelText, nullptr);
    ASSERT_NE(goal->_payText, nullptr);
    EXPECT_NE(goal->_levelText->text.find("LEVEL 1"), std::string::npos) << goal->_levelText->text;
    EXPECT_NE(goal->_payText->text.find("CENTRE WELD PAYS 1"), std::string::npos) << goal->_payText->text;

    UpgradeManager& upgrades = *Service<UpgradeManager>();
    upgrades.SetMoney(1000);
    upgrades.Check();
    ASSERT_TRUE(World().UI().Tap(*Scene().Find("IncomeCard")));
    const std::string pays = fmt::format("CENTRE WELD PAYS {:g}", upgrades.IncomeValueInGame(upgrades.GetIncome()));
    EXPECT_NE(goal->_payText->text.find(pays), std::string::npos) << goal->_payText->text << " for " << pays;
}

} // namespace
