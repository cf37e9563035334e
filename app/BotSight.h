#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace Engine {
class World;
class Collider;
} // namespace Engine
namespace Zalt::Core {
class GameManager;
}
namespace Zalt::InGame {
class InGameCharacterManager;
class InGameCollectMoneyManager;
class InGameGateManager;
class Money;
class Obstacle;
class GateTrigger;
class SeparateRoad;
} // namespace Zalt::InGame

namespace WeldRun {

// What the autoplay bot sees of the road: the character and the things near it, the way a
// player reads them off the screen. World metres; "ahead" is along +z.
struct BotView {
    enum class Phase { None, Money, Weld, WeldWall, Final, Fork, Done };

    Phase phase = Phase::None;
    Engine::Vec3 position{0.0f}; // the character
    float limitMin = -2.0f;      // the sideways limits of the current phase, world x
    float limitMax = 2.0f;
    int carried = 0;             // notes on the stack
    bool frontSeen = false;      // the carried note farthest ahead, which reaches a gate first
    Engine::Vec2 front{0.0f};    // its (x, z)
    float chainLag = 0.1f;       // seconds each note of the chain takes to follow the one before
    float handOffset = 0.0f;     // sideways from the character to where its chain hangs (the money hand)
    bool fourthEnding = false;   // the final of three lanes, whose boxes are caught by steering

    std::vector<Engine::Vec2> notes;     // loose notes ahead: (x, z)
    std::vector<Engine::Vec2> obstacles; // obstacles ahead: (x, z) of their centres
    std::vector<Engine::Vec2> boxes;     // final boxes ahead: (x, z)
    bool gateAhead = false;
    float gateZ = 0.0f;
    float subGateX[5]{-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}; // Power, Rate, Income, Size, Accuracy
    int statLevel[5]{};       // the run's stat levels, in the sub-gates' order
    int statCounter[5]{};     // notes counted toward each stat's next level
    int invested[5]{};        // notes thrown into each stat in this level
    bool forkAhead = false;
    float forkZ = 0.0f;
    bool seamSeen = false;
    float seamOffset = 0.0f; // sideways from the torch to the seam's centre, at the look-ahead point
};

// Looks at the current level. Holds no game state of its own; the level's services are looked up
// at each look.
class BotSight {
public:
    static constexpr float cSightMetres = 30.0f;     // how far ahead things are noticed
    static constexpr float cGateSightMetres = 70.0f; // a gate spans the road: it shows from farther

    // Fills `view` (its lists are reused). `seamLookAhead`: metres ahead along the weld surface at
    // which the seam is read.
    void Look(Engine::World& world, float seamLookAhead, BotView& view);

private:
    void Refresh(Engine::World& world);
    void ReadSeam(Engine::World& world, float lookAhead, BotView& view) const;

    Zalt::Core::GameManager* mGame = nullptr;
    Zalt::InGame::InGameCharacterManager* mCharacter = nullptr;
    Zalt::InGame::InGameCollectMoneyManager* mStack = nullptr;
    Zalt::InGame::InGameGateManager* mGateStats = nullptr;
    std::vector<Zalt::InGame::Money*> mNotes;
    std::vector<Zalt::InGame::Obstacle*> mObstacles;
    std::vector<Zalt::InGame::GateTrigger*> mGates;
    std::vector<Zalt::InGame::SeparateRoad*> mForks;
    std::vector<Engine::Collider*> mColliders;
};

} // namespace WeldRun
