#include "app/PlayerBot.h"

#include "core/save/DataManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/upgrade/UpgradeManager.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace WeldRun {
namespace {

// Also the time step of the aim noise and the spacing of the stored targets, so the target ring
// must span at least the longest reaction, 0.4 s.
constexpr float cLookEvery = 0.1f;     // seconds between two looks at the road
constexpr float cMenuEvery = 0.45f;    // seconds between two taps on a menu
constexpr float cNoiseTime = 0.6f;     // seconds the aim error takes to change
constexpr float cChestHold = 2.6f;     // seconds the finger rests on the chest
constexpr float cMenuLimit = 120.0f;   // seconds of menus without a run: stuck
constexpr float cFingerHeight = 0.3f;  // share of the screen height where the thumb steers
constexpr float cSteerGain = 8.0f;     // per second: how hard the thumb chases the target
constexpr float cDeadBand = 0.04f;     // metres: close enough, the thumb rests

// The offer panels, each answered with its lose-it button (the bot never watches a video).
constexpr std::array<const char*, 5> cOfferPanels{"SpecialOfferPanel", "ToolPackPanel", "BetterWelderPanel",
                                                  "RareWelderPanel", "ClaimOfferPanel"};
// The sub-gates (and cards) of the stats that pay: Rate shortens the weld interval, Income raises
// what a paying weld earns. Power, Size and Accuracy change looks and sounds only.
constexpr int cRateStat = 1;
constexpr int cIncomeStat = 2;
constexpr float cAimMargin = 0.6f; // seconds on the line beyond what the chain needs to follow

} // namespace

PlayerBot::PlayerBot(Settings settings) : mSettings(std::move(settings)), mRandom(mSettings.seed) {
    mSettings.skill = std::clamp(mSettings.skill, 0.0f, 1.0f);
    mSettings.levels = std::max(0, mSettings.levels);
    if (!mSettings.report.empty()) {
        const bool fresh = !std::filesystem::exists(mSettings.report) || std::filesystem::file_size(mSettings.report) == 0;
        mReport.open(mSettings.report, std::ios::app);
        if (!mReport)
            Engine::Log::Error("autoplay: cannot write the report '{}'", mSettings.report.string());
        else if (fresh)
            mReport << "skill,level,asset,earned,money,upgrades,seconds,centre_welds,welds,centre_share,notes_thrown,"
                       "notes_aimed,next_price,chest\n"
                    << std::flush;
    }
}

// The input was handed a raw pointer to mFinger, so it is cleared before the member is destroyed.
// The world must therefore outlive an attached bot.
PlayerBot::~PlayerBot() {
    if (mWorld) mWorld->GetInput().SetTouchOverride(nullptr);
}

// Skill 0 reacts in 0.4 s and skill 1 in 0.1 s; the aim noise below falls from 0.35 m to 0.05 m
// over the same range.
float PlayerBot::ReactionSeconds() const { return 0.4f - 0.3f * mSettings.skill; }
float PlayerBot::AimNoiseMetres() const { return 0.05f + 0.3f * (1.0f - mSettings.skill); }

void PlayerBot::Attach(Engine::World& world) {
    mWorld = &world;
    mFinger = std::make_unique<BotFinger>(world.GetInput());
    world.GetInput().SetTouchOverride(mFinger.get());
    const std::string levels = mSettings.levels > 0 ? fmt::format(", {} levels", mSettings.levels) : std::string();
    if (!mSettings.steers)
        Engine::Log::Info("autoplay: the bot only taps START and through the menus (seed {}){}", mSettings.seed, levels);
    else
        Engine::Log::Info("autoplay: the bot plays at skill {:.2f} (reaction {:.2f} s, aim noise {:.2f} m, seed {}){}",
                          mSettings.skill, ReactionSeconds(), AimNoiseMetres(), mSettings.seed, levels);
}

// Retried each frame until found, so a service that appears late is still picked up. Callers must
// cope with null until then, and a found pointer is kept for good.
void PlayerBot::FindServices(Engine::World& world) {
    Engine::Scene& scene = world.GetScene();
    if (!mData) mData = scene.FindObjectOfType<Zalt::Core::DataManager>();
    if (!mUpgrades) mUpgrades = scene.FindObjectOfType<Zalt::Core::UpgradeManager>();
    if (!mRemote) mRemote = scene.FindObjectOfType<Zalt::Core::RemoteConfigManager>();
}

void PlayerBot::BeforeFrame(Engine::World& world, float frameTime) {
    if (!mWorld) Attach(world);
    if (mFailed || (mSettings.levels > 0 && mLevelsWon >= mSettings.levels)) return;
    mNow += frameTime;
    FindServices(world);
    if (mNow >= mNextLook) {
        mNextLook = mNow + cLookEvery;
        mSight.Look(world, 0.0f, mView);
        if (mView.phase == BotView::Phase::Weld || mView.phase == BotView::Phase::WeldWall) {
            // Read the seam where the torch will be once the thumb has reacted.
            const float speed = mRemote ? mRemote->GetWeldVerticalVelocity() : 4.5f;
            mSight.Look(world, speed * (ReactionSeconds() + cLookEvery), mView);
        }
        Decide(mNow);
    }
    TrackLevel(world, mNow);
    const bool playing = mView.phase == BotView::Phase::Money || mView.phase == BotView::Phase::Weld ||
                         mView.phase == BotView::Phase::WeldWall || mView.phase == BotView::Phase::Final ||
                         mView.phase == BotView::Phase::Fork;
    if (playing && mSettings.steers) {
        Steer(world, mNow, frameTime);
        return;
    }
    if (mFinger->IsDown(0)) mFinger->Lift(0);
    if (!playing) UseMenus(world, mNow);
}

// The aim of the moment, from what the bot sees now; the thumb follows it a reaction later.
void PlayerBot::Decide(float now) {
    // Blends the old error with a fresh draw so the aim drifts instead of jittering. Here a is
    // about 0.85 and the fresh share about 0.53; as their squares add up to 1, the spread stays at
    // AimNoiseMetres for unit-variance draws, whatever the look interval.
    const float a = std::exp(-cLookEvery / cNoiseTime);
    mNoise = mNoise * a + AimNoiseMetres() * std::sqrt(1.0f - a * a) * mGauss(mRandom);
    float target = mView.position.x;
    switch (mView.phase) {
    case BotView::Phase::Money: target = MoneyTarget(); break;
    case BotView::Phase::Weld:
    case BotView::Phase::WeldWall:
        if (mView.seamSeen) target = mView.position.x + mView.seamOffset;
        break;
    case BotView::Phase::Final:
        if (mView.fourthEnding) {
            // Aims at the box with the smallest forward coordinate, or at the middle when there
            // are none.
            target = 0.0f;
            float nearest = 1e9f;
            for (const Engine::Vec2& box : mView.boxes)
                if (box.y < nearest) {
                    nearest = box.y;
                    target = box.x;
                }
        }
        break;
    default: break;
    }
    // Noise is added before the clamp, so a poor aim can still never leave the allowed strip.
    target = std::clamp(target + mNoise, mView.limitMin, mView.limitMax);
    mTargetTime[mTargetNext] = now;
    mTargetX[mTargetNext] = target;
    mTargetNext = (mTargetNext + 1) % cHistory;
    mTargetCount = std::min(mTargetCount + 1, cHistory);
}

// Whether the carried notes must be lined up for the gate ahead now. The chain follows the thumb
// one link at a time, each a lag behind the one before, so the note farthest ahead, which meets the
// gate first, sits where the character was (carried notes x lag) ago; the character holds the
// chosen sub-gate's line from that long (and a settling margin) before the front note arrives.
bool PlayerBot::Aiming() const {
    const BotView& v = mView;
    if (!v.gateAhead || v.carried <= 0 || !v.frontSeen) return false;
    const float speed = std::max(mRemote ? mRemote->GetGunUpVerticalVelocity() : 9.0f, 0.1f);
    const float notes = static_cast<float>(v.carried);
    const float maxSpeed = 4.0f + 3.0f * mSettings.skill;
    const float settle = (notes + 2.5f * std::sqrt(notes)) * v.chainLag + ReactionSeconds() + cAimMargin +
                         std::abs(v.subGateX[mGateStat] - v.handOffset - v.position.x) / maxSpeed;
    return v.gateZ - v.front.y < settle * speed;
}

// In the money phase: the front of the carried notes into the chosen sub-gate when a gate comes,
// to a lane at a fork, else where the notes ahead are thickest, away from obstacles while carrying.
float PlayerBot::MoneyTarget() const {
    const BotView& v = mView;
    if (Aiming()) return v.subGateX[mGateStat] - v.handOffset; // the chain hangs from the money hand
    if (v.forkAhead && v.forkZ - v.position.z < 16.0f) return 1.6f * static_cast<float>(mForkSide);
    float best = v.position.x, bestScore = -1e9f;
    for (float x = v.limitMin; x <= v.limitMax + 1e-3f; x += 0.2f) {
        float score = -0.05f * std::abs(x - v.position.x);
        for (const Engine::Vec2& note : v.notes) {
            const float dz = note.y - v.position.z;
            if (dz < 1.5f) continue;
            const float dx = x - note.x;
            score += std::exp(-dx * dx / 0.5f) / (1.0f + dz / 8.0f);
        }
        for (const Engine::Vec2& obstacle : v.obstacles) {
            const float dz = obstacle.y - v.position.z;
            if (dz < -1.0f || dz > 14.0f || std::abs(x - obstacle.x) > 1.5f) continue;
            score -= 2.0f + 0.5f * static_cast<float>(v.carried);
        }
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}

float PlayerBot::DelayedTarget(float now) const {
    if (mTargetCount == 0) return mView.position.x;
    const float seen = now - ReactionSeconds();
    // The newest aim old enough to have reached the thumb; the oldest one kept otherwise.
    for (int i = 1; i <= mTargetCount; ++i) {
        // Adding cHistory keeps the index from going negative, as i never exceeds the ring size.
        const int index = (mTargetNext - i + cHistory) % cHistory;
        if (mTargetTime[index] <= seen || i == mTargetCount) return mTargetX[index];
    }
    return mView.position.x;
}

void PlayerBot::Steer(Engine::World& world, float now, float frameTime) {
    (void)frameTime;
    const Engine::Vec2 screen = world.GetInput().ScreenSize();
    if (!mFinger->IsDown(0)) {
        mFinger->Press(0, {screen.x * 0.5f, screen.y * cFingerHeight});
        return;
    }
    // The character where it is now (between looks too), against the aim a reaction ago.
    float x = mView.position.x;
    if (auto* characters = world.GetScene().FindObjectOfType<Zalt::InGame::InGameCharacterManager>())
        if (const auto* character = characters->GetCharacter()) x = character->GetPosition().x;
    const float error = DelayedTarget(now) - x;
    if (std::abs(error) < cDeadBand) return; // the thumb rests: stationary
    const bool money = mView.phase == BotView::Phase::Money;
    float speed = mRemote ? (money ? mRemote->GetGunUpHorizontalVelocity() : mRemote->GetWeldHorizontalVelocity()) : 1.0f;
    speed = std::max(speed, 0.01f);
    const float maxSpeed = 4.0f + 3.0f * mSettings.skill; // metres per second the thumb manages
    const float wanted = std::clamp(error * cSteerGain, -maxSpeed, maxSpeed);
    // Sideways = reference pixels x speed x frame time, so this many reference pixels a frame.
    const float pixels = wanted / speed * world.UI().ScreenScale();
    Engine::Vec2 next = mFinger->Position(0) + Engine::Vec2{pixels, 0.0f};
    if (next.x < screen.x * 0.08f || next.x > screen.x * 0.92f) {
        mFinger->Lift(0); // out of room: lift the thumb and put it down again in the middle
        return;
    }
    mFinger->MoveTo(0, next);
}

// On false, object may be null or point to an object that can't be tapped, so use it only after
// true.
bool PlayerBot::Tappable(Engine::World& world, const std::string& name, Engine::GameObject*& object) const {
    object = world.GetScene().Find(name);
    return object && object->GetComponent<Engine::Button>() && world.UI().WhyNotTappable(*object).empty();
}

bool PlayerBot::TapIf(Engine::World& world, const std::string& name) {
    Engine::GameObject* object = nullptr;
    if (!Tappable(world, name, object)) return false;
    (mSettings.taps ? *mSettings.taps : mOwnTaps).Tap(world, name);
    return true;
}

// The next price of the stats that pay: the cheapest of Rate and Income not yet at its last level.
int PlayerBot::NextPrice() const {
    if (!mUpgrades) return 0;
    const bool rateOpen = mUpgrades->GetWeldRate() < mUpgrades->WeldRateLength() - 1;
    const bool incomeOpen = mUpgrades->GetIncome() < mUpgrades->IncomeLength() - 1;
    if (rateOpen && incomeOpen) return std::min(mUpgrades->WeldRateMoney(), mUpgrades->IncomeMoney());
    return rateOpen ? mUpgrades->WeldRateMoney() : incomeOpen ? mUpgrades->IncomeMoney() : 0;
}

// The cheapest upgrade that pays which the balance covers, as a player who wants the most money
// would buy.
bool PlayerBot::BuyCheapest(Engine::World& world) {
    if (!mUpgrades || !mSettings.steers) return false;
    struct Card {
        const char* name;
        int price;
    };
    const Card cards[] = {{"IncomeCard", mUpgrades->IncomeMoney()}, {"RateCard", mUpgrades->WeldRateMoney()}};
    const Card* cheapest = nullptr;
    Engine::GameObject* object = nullptr;
    for (const Card& card : cards)
        if (card.price <= mUpgrades->GetMoney() && (!cheapest || card.price < cheapest->price) &&
            Tappable(world, card.name, object))
            cheapest = &card;
    return cheapest && TapIf(world, cheapest->name);
}

void PlayerBot::UseMenus(Engine::World& world, float now) {
    if (mHolding) {
        if (now >= mHoldUntil) {
            mFinger->Lift(1);
            mHolding = false;
        }
        return;
    }
    if (now < mNextMenu) return;
    mNextMenu = now + cMenuEvery;
    if (TapIf(world, "AdCloseButton")) return;
    for (const char* panel : cOfferPanels)
        if (TapIf(world, std::string(panel) + "LoseIt")) return;
    Engine::GameObject* object = nullptr;
    if (Tappable(world, "HoldArea", object) || (world.GetScene().Find("HoldArea") && !world.GetScene().Find("SmallChest2"))) {
        const Engine::Vec2 screen = world.GetInput().ScreenSize();
        mFinger->Press(1, {screen.x * 0.5f, screen.y * 0.6f});
        mHolding = true;
        mHoldUntil = now + cChestHold;
        return;
    }
    for (const char* name : {"SmallChest2", "ChestLoseItButton", "NextButton", "EndNextButton", "LoseItButton", "RetryButton"})
        if (TapIf(world, name)) return;
    if (Tappable(world, "StartButton", object) || Tappable(world, "OfferStartButton", object)) {
        if (BuyCheapest(world)) return;
        TapIf(world, object->Name());
        if (mData) {
            mLevelOpen = true;
            mLevel = mData->GetLevel();
            mAsset = mData->GetLevelName();
            mLevelStart = now;
            mRunDone = false;
            mEarned = 0;
            mNotesThrown = mNotesAimed = 0;
            mChest = 0;
            std::fill(std::begin(mInvested), std::end(mInvested), 0);
            mLastMoney = mUpgrades ? mUpgrades->GetMoney() : 0;
            mForkSide = mLevel % 2 == 0 ? -1 : 1;
        }
    }
}

void PlayerBot::TrackLevel(Engine::World& world, float now) {
    const bool playing = mView.phase != BotView::Phase::None && mView.phase != BotView::Phase::Done;
    if (playing) mMenuSince = now;
    if (!playing && now - mMenuSince > cMenuLimit) {
        GiveUp(world, fmt::format("no run began within {} s", cMenuLimit));
        return;
    }
    CountNotes();
    if (mView.phase == BotView::Phase::Money && mView.gateAhead && mView.gateZ != mLastGateZ) {
        mLastGateZ = mView.gateZ;
        mGateStat = ChooseGateStat();
    }
    if (!mLevelOpen || !mData || !mUpgrades) return;
    const int money = mUpgrades->GetMoney();
    if (money > mLastMoney) mEarned += money - mLastMoney;
    mLastMoney = money;
    if (!mRunDone && mView.phase == BotView::Phase::Done) {
        mRunDone = true;
        mRunSeconds = now - mLevelStart;
        if (auto* characters = world.GetScene().FindObjectOfType<Zalt::InGame::InGameCharacterManager>())
            if (const auto* character = characters->GetCharacter()) {
                const Zalt::InGame::WeldCounts& counts = character->GetWeldCounts();
                mCentreWelds = counts.center;
                mWelds = counts.center + counts.edge + counts.wrong;
            }
        // A box hit on the deck brings the chest scene after the win.
        if (auto* final = world.GetScene().FindObjectOfType<Zalt::InGame::InGameFinalManager>())
            if (final->IsBoxTriggered()) mChest = final->GetBox();
    }
    if (!mRunDone && now - mLevelStart > cLevelSecondsLimit) {
        GiveUp(world, fmt::format("level {} (asset {}) not won within {} s", mLevel, mAsset, cLevelSecondsLimit));
        return;
    }
    if (mData->GetLevel() > mLevel) {
        mLevelOpen = false;
        ++mLevelsWon;
        WriteRow();
        if (mSettings.levels > 0 && mLevelsWon >= mSettings.levels) {
            Engine::Log::Info("autoplay: {} levels won", mLevelsWon);
            world.RequestQuit();
        }
    }
}

// Gems a second of centre welding pays at a run's Rate level, per gem of Income: the welds a
// second, of which every one pays up to level 3, every second at 4 and every third from 5.
float PlayerBot::PayPerSecond(int rate) const {
    const float interval = std::max(mUpgrades->WeldRateValueInGame(rate), 1.0f / 60.0f);
    return 1.0f / interval / (rate >= 5 ? 3.0f : rate == 4 ? 2.0f : 1.0f);
}

// The stat whose next level raises the weld pay the most for each note it still needs: Rate (the
// welds that pay a second) or Income (the gems a paying weld earns).
int PlayerBot::ChooseGateStat() const {
    if (!mUpgrades || !mRemote) return cIncomeStat;
    const int rate = mView.statLevel[cRateStat], income = mView.statLevel[cIncomeStat];
    const auto gain = [](float now, float next, int notes) {
        return now > 0.0f && next > now ? std::log(next / now) / static_cast<float>(std::max(notes, 1)) : 0.0f;
    };
    const float rateGain =
        rate + 1 < mUpgrades->WeldRateLength()
            ? gain(PayPerSecond(rate), PayPerSecond(rate + 1),
                   mRemote->GetWeldRateGateStepInterval(rate) - mView.statCounter[cRateStat])
            : 0.0f;
    const float incomeGain = income + 1 < mUpgrades->IncomeLength()
                                 ? gain(mUpgrades->IncomeValueInGame(income), mUpgrades->IncomeValueInGame(income + 1),
                                        mRemote->GetIncomeStepInterval(income) - mView.statCounter[cIncomeStat])
                                 : 0.0f;
    return rateGain > incomeGain ? cRateStat : cIncomeStat;
}

// The notes that went into the gates since the last look, and how many of them into the sub-gate
// the bot chose for the gate ahead.
void PlayerBot::CountNotes() {
    int thrown = 0;
    for (int stat = 0; stat < 5; ++stat)
        if (mView.invested[stat] < mInvested[stat]) std::fill(std::begin(mInvested), std::end(mInvested), 0);
    for (int stat = 0; stat < 5; ++stat) thrown += mView.invested[stat] - mInvested[stat];
    if (mLevelOpen) {
        mNotesThrown += thrown;
        mNotesAimed += mView.invested[mGateStat] - mInvested[mGateStat];
    }
    std::copy(std::begin(mView.invested), std::end(mView.invested), mInvested);
}

void PlayerBot::WriteRow() {
    if (!mReport.is_open()) return;
    const int upgrades = mUpgrades->GetPower() + mUpgrades->GetWeldRate() + mUpgrades->GetIncome() +
                         mUpgrades->GetSize() + mUpgrades->GetAccuracy();
    const double share = mWelds > 0 ? static_cast<double>(mCentreWelds) / mWelds : 0.0;
    const std::string skill = mSettings.steers ? fmt::format("{:.2f}", mSettings.skill) : std::string("start");
    mReport << fmt::format("{},{},{},{},{},{},{:.1f},{},{},{:.3f},{},{},{},{}\n", skill, mLevel, mAsset, mEarned,
                           mUpgrades->GetMoney(), upgrades, mRunSeconds, mCentreWelds, mWelds, share, mNotesThrown,
                           mNotesAimed, NextPrice(), mChest)
            << std::flush;
}

void PlayerBot::GiveUp(Engine::World& world, const std::string& why) {
    Engine::Log::Error("autoplay: {}; the bot stops", why);
    mFailed = true;
    world.RequestQuit();
}

} // namespace WeldRun
