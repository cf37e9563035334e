/*
 * Plays one scripted session in a real window and measures whether each piece of feedback shows on
 * screen. A list of moments is worked through in order by the callback passed to RunWindowed, and
 * each moment starts from the game state the one before it left. The callback asks for pictures by
 * pushing F12 and predicts their file names with its own counter, so the files can be matched up
 * afterwards. The moments' lambdas share the test's local variables by reference: one notes a
 * value before acting, another compares against it later. Pictures are loaded and compared only
 * after the run has ended.
 */
#ifdef WELDRUN_HAS_WINDOW
// The game's feedback, seen in a real window at a phone's size: a purchase on the start screen,
// a claim on the win panel (its coins land on the next start screen), a note joining the
// stack, and LEVEL COMPLETE. Each moment is pictured a few frames apart into
// build/screenshots/feedback-*.png for people to look at. Each is also pictured twice in a row,
// once as played and once with its feedback hidden: the feedback must change the picture where
// it plays, so a feedback that is missing or drawn nowhere fails.
#include "WindowTestSupport.h"

#include "app/GameSetup.h"
#include "core/level/GameManager.h"
#include "core/loading/LoadingManager.h"
#include "core/services/ServiceManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraBrain.h"
#include "engine/debug/DebugCommands.h"
#include "engine/input/Input.h"
#include "engine/render/CameraProjection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/WorldBurst.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "publisher/VQAdvertisementManager.h"
#include "publisher/VQRewardedAdResult.h"
#include "ui/feel/Celebration.h"
#include "ui/feel/CoinBurst.h"
#include "ui/framework/UIManager.h"
#include "ui/items/MoneyTextUIItem.h"
#include "ui/panels/CoreInGamePanel.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace WeldRun;
using namespace Zalt::Core;

// Owns one decoded picture; the deleter is stbi_image_free because stb_image allocated the buffer.
// A null `pixels` means the file could not be loaded.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    // Rows lie one after another with three bytes per pixel: in a picture 540 wide, (2, 1) starts
    // at byte (540 + 2) * 3 = 1626. The caller must keep x and y inside the picture.
    const unsigned char* At(int x, int y) const { return pixels.get() + (static_cast<size_t>(y) * width + x) * 3; }
};

Picture Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // The last argument forces three channels whatever the file holds, which is what the factor 3
    // in At relies on.
    picture.pixels.reset(stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3));
    return picture;
}

// Screen pixels (y down) of a box.
struct Box {
    // x1 and y1 are exclusive. A box may reach past the picture's edges; ChangedPixels cuts it to
    // size.
    int x0, y0, x1, y1;
};

// Pixels of the box that differ clearly between two pictures of the same size.
int ChangedPixels(const Picture& a, const Picture& b, Box box) {
    // Pictures that can't be compared give -1, which falls below the minimum the test demands, so
    // they can't pass as a change.
    if (!a.pixels || !b.pixels || a.width != b.width || a.height != b.height) return -1;
    // Clamping keeps At inside the buffer. A box wholly off the picture ends up with no pixels to
    // visit and gives 0.
    box = {std::max(box.x0, 0), std::max(box.y0, 0), std::min(box.x1, a.width), std::min(box.y1, a.height)};
    int changed = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            // The channel that differs most decides: (200, 100, 50) against (200, 141, 50) gives
            // 41 and counts, while a green of 140 gives 40 and does not.
            const int d = std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
            changed += d > 40 ? 1 : 0;
        }
    return changed;
}

// One scripted moment of the session: it waits for `ready`, then `act` runs; the moment is
// pictured `shots` steps later (a few frames apart), then once more with the feedback shown and
// once right after `hide` took it away.
struct Moment {
    std::string name;
    // Polled once per frame until it returns true. It may also push the game along, by giving
    // money or tapping a button, so it is not a plain question.
    std::function<bool(Engine::World&)> ready;
    std::function<void(Engine::World&)> act;
    std::vector<int> shots;                       // steps after act
    // Must be early enough that the feedback is still playing, since `check` and the first picture
    // of the pair both happen at this step.
    int compareAt;                                // steps after act: the pair with and without
    std::function<void(Engine::World&)> check;    // at compareAt, before hiding: the feedback's state
    // What it hides has to stay hidden until the second picture is written some frames later, so
    // running animations may need stopping too.
    std::function<void(Engine::World&)> hide;     // takes the feedback off the screen
    // Asked for just before `hide` runs, while the feedback's objects are still in place.
    std::function<Box(Engine::World&)> where;     // screen box where the feedback plays
};

Engine::GameObject* Find(Engine::World& world, const char* name) { return world.GetScene().Find(name); }

bool Tappable(Engine::World& world, const char* name) {
    Engine::GameObject* object = Find(world, name);
    // WhyNotTappable answers with a reason, so an empty answer means the object can be tapped. An
    // object that doesn't exist counts as not tappable.
    return object && world.UI().WhyNotTappable(*object).empty();
}

Box ScreenBox(Engine::World& world, Engine::Rect canvas, float margin) {
    const Engine::Vec2 screen = world.GetInput().ScreenSize();
    const Engine::Vec2 a = world.UI().CanvasToScreen(canvas.min), b = world.UI().CanvasToScreen(canvas.max);
    // Canvas y grows upwards and the box's y downwards, so the rect's top edge gives y0. On a
    // screen 960 high, a rect from y 800 to 900 with margin 60 becomes 960 - 900 - 60 = 0 to 960 -
    // 800 + 60 = 220.
    return {static_cast<int>(a.x - margin), static_cast<int>(screen.y - b.y - margin), static_cast<int>(b.x + margin),
            static_cast<int>(screen.y - a.y + margin)};
}

// Projects the point with the camera's current output, so the box fits only the frame it is asked
// in. `half` is the reach to each side: 70 gives a box of 140 x 140 pixels.
Box AroundWorldPoint(Engine::World& world, const Engine::Vec3& point, int half) {
    const Engine::Vec2 screen = world.GetInput().ScreenSize();
    const Engine::CameraState view = world.Cameras().Output();
    const Engine::CameraProjection camera = Engine::MakeCameraProjection(
        view.position, view.rotation, view.fieldOfView, screen.x / screen.y, view.nearClip, view.farClip);
    Engine::Vec2 pixel{0.0f};
    float distance = 0.0f;
    Engine::WorldToViewport(camera, point, screen, pixel, distance);
    const int x = static_cast<int>(pixel.x), y = static_cast<int>(screen.y - pixel.y);
    return {x - half, y - half, x + half, y + half};
}

template <class T> T* Service() { return ServiceManager::Instance->GetCoreManager<T>(); }

MoneyTextUIItem* HudMoney() { return Service<UIManager>()->FindItem<CoreInGamePanel, MoneyTextUIItem>(); }

bool StartScreenUp(Engine::World& world) {
    auto* panel = Service<UIManager>()->FindPanel<UpgradeUIPanelForBegining>();
    auto* loading = Service<LoadingManager>();
    // An open panel is not enough: the loading screen may still cover it, and the start button
    // must really take a tap.
    return panel && panel->IsPanelOpen() && loading && !loading->IsOpen() && Tappable(world, "StartButton");
}

TEST(FeedbackScreenshots, APurchaseAClaimANoteAndLevelCompleteShowTheirFeedbackOnScreen) {
    SKIP_WITHOUT_XVFB();
    const std::filesystem::path shots = std::filesystem::path(WELDRUN_BINARY).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    TestSupport::TempFolder work;
    RunOptions options;
    // An upper limit of 3600 frames, not the expected length: the callback quits once the last
    // moment is done. A moment that never becomes ready runs into this limit and is reported by
    // name after the run.
    options.frames = 60 * 60;
    options.seed = 5;
    options.mute = true;
    options.dataDir = work.Path() / "data";
    // Declared before the world so that it is destroyed after it.
    std::unique_ptr<GameContext> context;
    Engine::World world(Engine::WorldDesc{options.dataDir, {}});
    ASSERT_TRUE(SetUpWorld(options, world, context));
    Engine::AudioSystem& audio = world.Audio();

    // Play counts noted just before an action, so a check can ask for exactly one more rather than
    // for some sound at some time.
    uint64_t plays[4] = {};
    int balanceBefore = 0;
    int stackBefore = 0;
    int winAsked = 0;
    bool moneyGiven = false;
    int claimStage = 0;
    Engine::Vec3 notePoint{0.0f};
    // Gives null until the game has a level container, so callers must be ready for no stack at
    // all.
    auto stack = []() -> Zalt::InGame::InGameCollectMoneyManager* {
        auto* game = Service<GameManager>();
        return game && game->GetLevelContainer() ? game->GetInGameManager<Zalt::InGame::InGameCollectMoneyManager>()
                                                 : nullptr;
    };
    auto* bursts = static_cast<Zalt::InGame::WorldBurst*>(nullptr);
    CoinBurst* coins = world.GetScene().FindObjectOfType<CoinBurst>(true);
    ASSERT_NE(coins, nullptr);

    std::vector<Moment> moments;
    moments.push_back(
        {"purchase",
         [&](Engine::World& w) {
             // A balance that buys Power (it flies in first), settled before the tap.
             if (!StartScreenUp(w)) return false;
             // The command's result is kept, so it is tried again each frame until it is accepted
             // and not run after that.
             if (!moneyGiven) moneyGiven = w.Commands().Run("money", "400");
             // Waits for the displayed number, not just the target: a balance still counting up,
             // or coins still flying, would mix with the feedback of the purchase.
             return HudMoney()->Shown() == 400 && coins->CoinsInFlight() == 0;
         },
         [&](Engine::World& w) {
             balanceBefore = HudMoney()->Target();
             plays[0] = audio.PlayCount("purchase");
             plays[1] = audio.PlayCount("button-tap");
             // A failed ASSERT in here leaves only this lambda; the session itself goes on.
             ASSERT_TRUE(w.UI().Tap(*Find(w, "PowerCard")));
         },
         {1, 4, 10},
         3,
         [&](Engine::World& w) {
             Engine::GameObject* card = Find(w, "PowerCard");
             EXPECT_GT(card->GetTransform().LocalScale().x, 1.01f) << "the card pulses";
             EXPECT_EQ(audio.PlayCount("purchase"), plays[0] + 1) << "the purchase chime";
             EXPECT_EQ(audio.PlayCount("button-tap"), plays[1] + 1) << "the button's tap sound";
             EXPECT_LT(card->GetComponent<Engine::Button>()->pressScale, 1.0f) << "the card is still springing back";
             // Target is the amount the count is heading for, so it has already dropped while the
             // displayed number is still on its way down.
             EXPECT_LT(HudMoney()->Target(), balanceBefore);
             EXPECT_TRUE(HudMoney()->IsCounting()) << "the balance counts down";
         },
         [&](Engine::World& w) {
             Engine::GameObject* card = Find(w, "PowerCard");
             // The tweens go first: one still running would set the scale again on a later frame
             // and bring the pulse back into the picture without feedback.
             w.Tweens().Kill(&card->GetTransform());
             card->GetTransform().SetLocalScale(Engine::Vec3(1.0f));
             card->GetComponent<Engine::Button>()->pressScale = 1.0f;
             w.GetScene().ForEachComponent([](Engine::Component& c) {
                 if (c.GetGameObject().Name() == "UpgradeButtonParticle") c.GetGameObject().SetActive(false);
             });
         },
         [&](Engine::World& w) {
             // The margin of 60 pixels takes in particles that fly out past the card's edge.
             return ScreenBox(w, Find(w, "PowerCard")->GetComponent<Engine::UIRect>()->CanvasRect(), 60.0f);
         }});
    moments.push_back(
        {"note",
         [&](Engine::World& w) {
             // The run is under way and a note has just joined the stack.
             auto* s = stack();
             if (!s) return false;
             // Compares with the count of the previous poll, not with the start of the run: 3,
             // then 2, then 3 again counts as a note joining.
             if (s->Count() > stackBefore) {
                 bursts = Zalt::InGame::WorldBurst::Find(w.GetScene());
                 return true;
             }
             stackBefore = s->Count();
             if (Tappable(w, "StartButton")) w.UI().Tap(*Find(w, "StartButton"));
             return false;
         },
         [&](Engine::World&) {
             ASSERT_NE(bursts, nullptr);
             // The position is stored now because LastPlayed moves on when another note joins, and
             // the box is needed some frames later.
             notePoint = bursts->Burst(bursts->LastPlayed())->GetTransform().Position();
         },
         {1, 5, 12},
         3,
         [&](Engine::World&) { EXPECT_GT(bursts->BurstsInFlight(), 0) << "the sparks of the joining note fly"; },
         [&](Engine::World&) {
             // Every burst is switched off, not just the last one played, as an earlier one may
             // still be flying inside the box. The cast is needed because Burst hands out const
             // objects.
             for (int i = 0; i < Zalt::InGame::WorldBurst::cBurstCount; ++i)
                 const_cast<Engine::GameObject*>(bursts->Burst(i))->SetActive(false);
         },
         [&](Engine::World& w) { return AroundWorldPoint(w, notePoint, 70); }});
    moments.push_back(
        {"complete",
         [&](Engine::World& w) {
             // Won at once (the debug board's win), the level's end hands over to the win panel.
             if (Tappable(w, "NextButton")) return true;
             // The counter goes up on each poll that finds no tappable NextButton, so this holds
             // once only, on the 31st such poll, and the win is not asked for twice.
             if (winAsked++ == 30) {
                 // Forty centre welds' gems, so the claim has something to pay.
                 auto* characters = Service<GameManager>()->GetInGameManager<Zalt::InGame::InGameCharacterManager>();
                 for (int i = 0; i < 40; ++i) characters->GetCharacter()->WeldTextNumChange(1);
                 w.Commands().Run("win", "");
             }
             return false;
         },
         [&](Engine::World& w) { ASSERT_TRUE(w.UI().Tap(*Find(w, "NextButton"))); },
         {2, 12, 30},
         12,
         [&](Engine::World& w) {
             Celebration* celebration = w.GetScene().FindObjectOfType<Celebration>();
             ASSERT_NE(celebration, nullptr);
             EXPECT_GT(celebration->ConfettiShown(), 0) << "confetti flies out of LEVEL COMPLETE";
             EXPECT_GT(audio.PlayCount("level-complete"), 0u);
         },
         [&](Engine::World& w) {
             w.GetScene().ForEachComponent([](Engine::Component& c) {
                 if (c.GetGameObject().Name() == "Confetti") c.GetGameObject().SetActive(false);
             });
         },
         [&](Engine::World& w) {
             Celebration* celebration = w.GetScene().FindObjectOfType<Celebration>();
             Engine::Rect title = celebration->GetGameObject().GetComponent<Engine::UIRect>()->CanvasRect();
             // Canvas y grows upwards, so lowering min.y by 500 stretches the box downwards to
             // cover confetti below the title.
             title.min.y -= 500.0f;
             return ScreenBox(w, title, 0.0f);
         }});
    moments.push_back(
        {"claim",
         [&](Engine::World& w) {
             // CLAIM with a finished video; its money lands on the next start screen.
             if (claimStage == 0 && Tappable(w, "ClaimButton")) {
                 // Taken before the tap, so that it is the balance without the claim's money.
                 balanceBefore = HudMoney()->Shown();
                 w.UI().Tap(*Find(w, "ClaimButton"));
                 claimStage = 1;
             } else if (claimStage == 1 &&
                        Pelinor::VQAdvertisementManager::Instance->Answer(Pelinor::VQRewardedAdResult::Finished)) {
                 claimStage = 2;
             }
             // The next level is up. A start offer shows first (the balance waits under it): the
             // player declines it as soon as it lets them.
             if (claimStage == 2)
                 for (const char* loseIt : {"SpecialOfferPanelLoseIt", "ClaimOfferPanelLoseIt", "ToolPackPanelLoseIt",
                                            "BetterWelderPanelLoseIt", "RareWelderPanelLoseIt"})
                     if (Tappable(w, loseIt)) w.UI().Tap(*Find(w, loseIt));
             // Coins in flight are the sign that the payout has begun. Acting on the first such
             // frame leaves time for the pictures before they land.
             return claimStage == 2 && !Service<LoadingManager>()->IsOpen() && coins->CoinsInFlight() > 0;
         },
         [&](Engine::World&) { plays[2] = audio.PlayCount("coins-in"); },
         {2, 12, 24, 50},
         10,
         [&](Engine::World&) {
             EXPECT_GT(coins->CoinsInFlight(), 0) << "coins fly into the balance";
             EXPECT_GT(HudMoney()->Target(), balanceBefore) << "the claim paid";
             // The displayed number must not have moved yet, so compareAt has to fall before the
             // first coin lands.
             EXPECT_EQ(HudMoney()->Shown(), balanceBefore) << "the count starts as the coins land";
         },
         [&](Engine::World&) {
             for (Engine::GameObject* coin : coins->Coins()) coin->SetActive(false);
         },
         [&](Engine::World& w) {
             const Engine::Vec2 canvas = w.UI().CanvasSize();
             // Spans the full width, from 30% of the canvas height up to 200 units below the top:
             // on a canvas 1920 high, y 576 to 1720.
             return ScreenBox(w, {{0.0f, canvas.y * 0.3f}, {canvas.x, canvas.y - 200.0f}}, 0.0f);
         }});

    // The session: each moment in turn.
    size_t current = 0;
    // The frame in which the current moment acted; -1 while it is still waiting for `ready`.
    int actedAt = -1;
    int pairStage = 0; // 0 none, 1 the shot with feedback asked, 2 the shot without asked
    std::filesystem::path withShot, withoutShot;
    std::vector<std::string> missing;
    struct Pair {
        std::string name;
        std::filesystem::path with, without;
        Box box;
    };
    std::vector<Pair> pairs;
    int shotNumber = 0;
    // Counts up before formatting, so the first name is screenshot-0001.png. It must be called
    // exactly once for each F12 pushed, or all later names point at the wrong pictures.
    auto nextShot = [&]() { return options.dataDir / fmt::format("screenshot-{:04}.png", ++shotNumber); };
    // F12 writes the next free number into the data folder: the test follows the same count.
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> copies;

    const int result = RunWindowed(options, world, [&](Engine::World& w) {
        if (current >= moments.size()) {
            w.RequestQuit();
            return;
        }
        Moment& moment = moments[current];
        const int step = static_cast<int>(w.GetClock().FrameCount());
        if (actedAt < 0) {
            if (!moment.ready(w)) return;
            moment.act(w);
            // The callback returns here, so the first step handled after acting is 1, on the next
            // frame.
            actedAt = step;
            return;
        }
        const int since = step - actedAt;
        for (size_t i = 0; i < moment.shots.size(); ++i)
            if (since == moment.shots[i]) {
                WindowTest::PushKey(SDLK_F12);
                // The picture isn't written yet at this point, so only the names are noted and the
                // copying waits until the run is over.
                copies.push_back({nextShot(), shots / fmt::format("feedback-{}-{}.png", moment.name, i + 1)});
            }
        if (since == moment.compareAt) {
            // Runs while the feedback is still showing, so a failure here tells missing state
            // apart from feedback that exists but isn't drawn.
            moment.check(w);
            WindowTest::PushKey(SDLK_F12);
            withShot = nextShot();
            // The key press is only queued here and the picture appears later. The next stage
            // waits for the file, because hiding at once would take the feedback out of the
            // picture meant to show it.
            pairStage = 1;
        } else if (pairStage == 1 && std::filesystem::exists(withShot)) {
            const Box box = moment.where(w);
            moment.hide(w);
            WindowTest::PushKey(SDLK_F12);
            withoutShot = nextShot();
            pairs.push_back({moment.name, withShot, withoutShot, box});
            pairStage = 2;
        } else if (pairStage == 2 && std::filesystem::exists(withoutShot) && since > moment.shots.back() + 2) {
            pairStage = 0;
            actedAt = -1;
            ++current;
        }
    });
    ASSERT_EQ(result, 0);
    // The size check in the message keeps it from indexing past the end when all moments were
    // played.
    EXPECT_EQ(current, moments.size()) << "the session stopped at the " << (current < moments.size() ? moments[current].name : "") << " moment";
    // These copies are only for people to look at, so a missing one is skipped without failing the
    // test.
    for (const auto& [from, to] : copies)
        if (std::filesystem::exists(from)) std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const Picture with = Load(pair.with), without = Load(pair.without);
        ASSERT_TRUE(with.pixels && without.pixels) << pair.with << " / " << pair.without;
        const int changed = ChangedPixels(with, without, pair.box);
        // Uses the box before clamping, so any part of it off the screen still raises the number
        // of pixels demanded.
        const int area = (pair.box.x1 - pair.box.x0) * (pair.box.y1 - pair.box.y0);
        // Half a percent of the box, but at least 150 pixels: 140 x 140 gives 19600 / 200 = 98, so
        // 150 applies, while 600 x 400 needs more than 1200.
        EXPECT_GT(changed, std::max(150, area / 200))
            << "the feedback barely shows: " << changed << " pixels of " << area << " in the box ("
            << pair.box.x0 << ", " << pair.box.y0 << ")-(" << pair.box.x1 << ", " << pair.box.y1 << ")";
        // EXPECT lets the loop carry on, so the pair is copied even when the comparison failed and
        // can be looked at.
        std::filesystem::copy_file(pair.with, shots / ("feedback-" + pair.name + "-shown.png"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(pair.without, shots / ("feedback-" + pair.name + "-hidden.png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace
#endif
