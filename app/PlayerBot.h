#pragma once
#include "app/BotFinger.h"
#include "app/BotSight.h"
#include "app/SessionTaps.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace Engine {
class GameObject;
class World;
} // namespace Engine
namespace Zalt::Core {
class DataManager;
class RemoteConfigManager;
class UpgradeManager;
} // namespace Zalt::Core

namespace WeldRun {

// A player bot for attract mode and balance runs. It stands outside the game's rules: it sees what
// a player sees (the things near the character, the buttons on screen), steers with a finger it
// drags like a thumb, after a reaction delay and with aim noise that both come from its skill,
// feeds its notes into the stats that pay (Rate and Income), taps START after buying the cheapest
// of those it can afford, declines offers and the win panel's video, and opens a chest when one
// comes. After each level it can write a line of figures. Without steering it is the player who
// only taps START (and through the screens between levels).
class PlayerBot {
public:
    struct Settings {
        float skill = 0.5f;                 // 0 (clumsy) … 1 (sharp); clamped
        int levels = 0;                     // levels to play, then the run ends; 0: no end
        std::filesystem::path report;       // CSV of figures per level; empty: none
        uint32_t seed = 1;                  // for the aim noise
        const SessionTaps* taps = nullptr;  // the session's recorded tap path; null: one of its own
        bool steers = true;                 // false: only taps START and through the menus; never buys
    };
    static constexpr float cLevelSecondsLimit = 240.0f; // a level not won by then stops the bot

    explicit PlayerBot(Settings settings);
    ~PlayerBot();
    PlayerBot(const PlayerBot&) = delete;
    PlayerBot& operator=(const PlayerBot&) = delete;

    // Called before every frame with the coming frame's time: looks, decides, moves the finger.
    void BeforeFrame(Engine::World& world, float frameTime);

    int LevelsWon() const { return mLevelsWon; }
    bool Failed() const { return mFailed; } // stuck: a level or a screen that never ended
    float ReactionSeconds() const;
    float AimNoiseMetres() const;

private:
    enum class Screen { Playing, Menus };

    void Attach(Engine::World& world);
    void FindServices(Engine::World& world);
    void Decide(float now);
    float MoneyTarget() const;
    bool Aiming() const;
    int ChooseGateStat() const;
    float PayPerSecond(int rate) const;
    void CountNotes();
    float DelayedTarget(float now) const;
    void Steer(Engine::World& world, float now, float frameTime);
    void UseMenus(Engine::World& world, float now);
    bool Tappable(Engine::World& world, const std::string& name, Engine::GameObject*& object) const;
    bool TapIf(Engine::World& world, const std::string& name);
    bool BuyCheapest(Engine::World& world);
    int NextPrice() const;
    void TrackLevel(Engine::World& world, float now);
    void WriteRow();
    void GiveUp(Engine::World& world, const std::string& why);

    Settings mSettings;
    Engine::World* mWorld = nullptr;
    std::unique_ptr<BotFinger> mFinger;
    BotSight mSight;
    BotView mView;
    std::mt19937 mRandom;
    std::normal_distribution<float> mGauss{0.0f, 1.0f};

    Zalt::Core::DataManager* mData = nullptr;
    Zalt::Core::UpgradeManager* mUpgrades = nullptr;
    Zalt::Core::RemoteConfigManager* mRemote = nullptr;

    float mNow = 0.0f;        // seconds of frames since the bot started
    float mNextLook = 0.0f;   // the next perception tick
    float mNextMenu = 0.0f;   // the next menu action
    float mNoise = 0.0f;      // the aim error of the moment, metres
    int mGateStat = 2;        // the sub-gate aimed at for the gate ahead
    int mInvested[5]{};       // the level's notes per stat at the last look
    int mNotesThrown = 0;     // notes thrown into gates in this level
    int mNotesAimed = 0;      // of which into the sub-gate chosen
    int mChest = 0;           // the box number of the level's chest scene; 0: none came
    float mLastGateZ = -1.0f;
    int mForkSide = 1;        // +1 right, -1 left
    static constexpr int cHistory = 64;
    float mTargetTime[cHistory]{};
    float mTargetX[cHistory]{};
    int mTargetCount = 0;
    int mTargetNext = 0;
    bool mHolding = false;    // the chest's hold finger is down
    float mHoldUntil = 0.0f;

    // The level under way.
    bool mLevelOpen = false;
    int mLevel = 0;
    int mAsset = 0;
    float mLevelStart = 0.0f;
    float mRunSeconds = 0.0f;
    bool mRunDone = false;
    int mLastMoney = 0;
    int64_t mEarned = 0;
    int mCentreWelds = 0;
    int mWelds = 0;
    float mMenuSince = 0.0f; // when the bot last left the road for the menus
    int mLevelsWon = 0;
    bool mFailed = false;
    std::ofstream mReport;
    SessionTaps mOwnTaps;
};

} // namespace WeldRun
