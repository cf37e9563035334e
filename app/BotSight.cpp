/*
 * Turns the running level into a BotView, the plain figures the bot steers by. Look resets the
 * flags and lists, has Refresh find the level's services, then copies the character, stack and
 * stat figures and translates the character's state into a phase. The phase decides what is
 * scanned next: the road's objects for Money, the seam for Weld and WeldWall, the boxes for Final.
 * ReadSeam relies on the phase and character that Look has already settled, so it cannot run on
 * its own.
 */
#include "app/BotSight.h"

#include "core/level/GameManager.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/gates/SpriteScaler.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/Money.h"
#include "gameplay/money/Obstacle.h"
#include "gameplay/road/SeparateRoad.h"
#include "liveops/remote/RemoteConfigManager.h"

#include <algorithm>
#include <iterator>

namespace WeldRun {
namespace {

using Zalt::InGame::InGameCharacterManager;
using State = InGameCharacterManager::CharacterState;

// Bit 6 alone is set (64), so the seam rays meet nothing but colliders on layer 6.
constexpr uint32_t cWeldLayerMask = 1u << 6;
constexpr int cFourthEnding = 4; // the LevelEnding value of the final steered through its lanes

// Both ends are excluded: with from 10 and sight 30, z counts between 10 and 40 but not at either.
bool Ahead(float z, float from, float sight = BotSight::cSightMetres) { return z > from && z < from + sight; }

} // namespace

// The level's services are looked up at every look rather than kept: a level replaced between two
// looks (a jump, a retry) would leave kept pointers dangling.
void BotSight::Refresh(Engine::World& world) {
    // Unlike the services below, the manager is kept once found, so one BotSight must stay with
    // one world whose manager outlives it.
    if (!mGame) mGame = world.GetScene().FindObjectOfType<Zalt::Core::GameManager>();
    const Zalt::InGame::Level* level = mGame ? mGame->GetLevelContainer() : nullptr;
    // Without a level the three pointers become null instead of keeping the last level's objects;
    // Look tests them before use.
    mCharacter = level ? world.GetScene().FindObjectOfType<InGameCharacterManager>() : nullptr;
    mStack = level ? world.GetScene().FindObjectOfType<Zalt::InGame::InGameCollectMoneyManager>() : nullptr;
    mGateStats = level ? world.GetScene().FindObjectOfType<Zalt::InGame::InGameGateManager>() : nullptr;
}

void BotSight::Look(Engine::World& world, float seamLookAhead, BotView& view) {
    view.notes.clear();
    view.obstacles.clear();
    view.boxes.clear();
    // Only the flags are reset. gateZ, subGateX, forkZ and seamOffset keep the values of an
    // earlier look, so they mean something only while their flag is true.
    view.gateAhead = view.forkAhead = view.seamSeen = false;
    view.phase = BotView::Phase::None;
    std::fill(std::begin(view.statLevel), std::end(view.statLevel), 0);
    std::fill(std::begin(view.statCounter), std::end(view.statCounter), 0);
    std::fill(std::begin(view.invested), std::end(view.invested), 0);
    Refresh(world);
    Zalt::InGame::Character* character = mCharacter ? mCharacter->GetCharacter() : nullptr;
    // Leaving here keeps phase None and the lists empty, but position, limits and carried still
    // hold the last look's values; a reader must test the phase first.
    if (!character || !mCharacter->IsStart()) return;

    view.position = character->GetPosition();
    view.handOffset = character->GetStackPosition().x - view.position.x;
    view.carried = mStack ? mStack->Count() : 0;
    view.frontSeen = false;
    if (mStack) {
        // The follow rate is turned into seconds: a rate of 10 gives 0.1 s. The floor of 0.5
        // prevents a division by zero and caps the lag at 2 s.
        view.chainLag = 1.0f / std::max(mStack->_distLerpValue, 0.5f);
        for (const Zalt::InGame::Money* note : mStack->_moneyList) {
            const Engine::Vec3 at = note->GetPosition();
            // front is a Vec2, so its y holds the world z. The first note is taken whatever its z,
            // since front may still hold an older look's point.
            if (!view.frontSeen || at.z > view.front.y) view.front = {at.x, at.z};
            view.frontSeen = true;
        }
    }
    if (mGateStats) {
        const Zalt::InGame::InGameGateManager& g = *mGateStats;
        // The three arrays share the order of BotView's subGateX; changing one alone would credit
        // a stat with another's figures.
        const int levels[5]{g.Power, g.Rate, g.Income, g.Size, g.Accuracy};
        const int invested[5]{g.GetInvestPower(), g.GetInvestWeldRate(), g.GetInvestIncome(), g.GetInvestSize(),
                              g.GetInvestAccuracy()};
        const int counters[5]{g.PowerCounter, g.RateCounter, g.IncomeCounter, g.SizeCounter, g.AccuracyCounter};
        std::copy(std::begin(levels), std::end(levels), view.statLevel);
        std::copy(std::begin(counters), std::end(counters), view.statCounter);
        std::copy(std::begin(invested), std::end(invested), view.invested);
    }
    switch (mCharacter->CharacterStateEnum) {
    case State::Idle: view.phase = BotView::Phase::Money; break;
    case State::Weld: view.phase = BotView::Phase::Weld; break;
    case State::WeldVertical: view.phase = BotView::Phase::WeldWall; break;
    case State::Final: view.phase = BotView::Phase::Final; break;
    case State::SeparateRoad: view.phase = BotView::Phase::Fork; break;
    case State::FinishFinal: view.phase = BotView::Phase::Done; break;
    default: view.phase = BotView::Phase::None; break;
    }
    const bool money = view.phase == BotView::Phase::Money;
    // Outside the Money phase the weld limits apply, in the final and at a fork too.
    view.limitMin = money ? character->_horizontalHandMoneyClampMin : character->_horizontalWeldClampMin;
    view.limitMax = money ? character->_horizontalHandMoneyClampMax : character->_horizontalWeldClampMax;

    Engine::Scene& scene = world.GetScene();
    const float z = view.position.z;
    if (money) {
        mNotes.clear();
        scene.FindObjectsOfType(mNotes);
        for (const Zalt::InGame::Money* note : mNotes) {
            // Notes without the loose tag are passed over, and so, below, are those 3 m or more
            // above the character.
            if (note->GetGameObject().Tag() != Zalt::InGame::Money::cLooseTag) continue;
            const Engine::Vec3 at = note->GetPosition();
            if (Ahead(at.z, z) && at.y < view.position.y + 3.0f) view.notes.push_back({at.x, at.z});
        }
        mObstacles.clear();
        scene.FindObjectsOfType(mObstacles);
        for (const Zalt::InGame::Obstacle* obstacle : mObstacles) {
            const Engine::Vec3 at = obstacle->GetGameObject().GetTransform().Position();
            // The added metre keeps an obstacle in view until its centre is 1 m behind: with the
            // character at z 10, a centre at 9.5 is tested as 10.5 and kept. The far end shrinks
            // to 29 m likewise.
            if (Ahead(at.z + 1.0f, z)) view.obstacles.push_back({at.x, at.z});
        }
        mGates.clear();
        scene.FindObjectsOfType(mGates);
        for (Zalt::InGame::GateTrigger* gate : mGates) {
            const Engine::Vec3 at = gate->GetGameObject().GetTransform().Position();
            // The nearest gate wins whatever the order of the list: with gates at 40 and 25 ahead
            // of z 0, the one at 40 is either skipped or overwritten.
            if (!Ahead(at.z, z, cGateSightMetres) || (view.gateAhead && at.z > view.gateZ)) continue;
            view.gateAhead = true;
            view.gateZ = at.z;
            // A stat for which the gate has no scaler leaves its subGateX entry as it was.
            for (int stat = 0; stat < Zalt::InGame::cGateStatCount; ++stat)
                if (const auto* scaler = gate->GetSpriteScaler(static_cast<Zalt::InGame::GateStat>(stat)))
                    view.subGateX[stat] = scaler->GetGameObject().GetTransform().Position().x;
        }
        mForks.clear();
        scene.FindObjectsOfType(mForks);
        for (const Zalt::InGame::SeparateRoad* fork : mForks) {
            const Engine::Vec3 at = fork->GetGameObject().GetTransform().Position();
            // A fork counts only while its collider is active and enabled.
            const bool open = fork->_collider && fork->_collider->IsActiveAndEnabled();
            if (open && Ahead(at.z, z)) {
                view.forkAhead = true;
                view.forkZ = at.z;
            }
        }
    }
    if (view.phase == BotView::Phase::Weld || view.phase == BotView::Phase::WeldWall) ReadSeam(world, seamLookAhead, view);
    if (view.phase == BotView::Phase::Final) {
        auto* remote = scene.FindObjectOfType<Zalt::Core::RemoteConfigManager>();
        view.fourthEnding = remote && remote->GetLevelEnd() == cFourthEnding;
        if (view.fourthEnding) {
            mColliders.clear();
            scene.FindObjectsOfType(mColliders);
            for (const Engine::Collider* box : mColliders) {
                // The search returns colliders of many kinds, so the tag picks out the boxes;
                // disabled ones are left out.
                if (!box->IsActiveAndEnabled() || box->GetGameObject().Tag() != "FinalBox") continue;
                const Engine::Vec3 at = box->GetGameObject().GetTransform().Position();
                if (Ahead(at.z + 1.0f, z)) view.boxes.push_back({at.x, at.z});
            }
        }
    }
}

// Reads the seam the way a welder looks ahead of the torch: rays parallel to the weld ray,
// across the surface at the look-ahead point; the seam is the middle of the centre strip seen.
void BotSight::ReadSeam(Engine::World& world, float lookAhead, BotView& view) const {
    // No null test is needed: Look returns before this call when there is no character.
    const Zalt::InGame::Character* character = mCharacter->GetCharacter();
    const Engine::Transform* ray = character->_weldRayPosition;
    if (!ray) return;
    const bool wall = view.phase == BotView::Phase::WeldWall;
    // A wall is welded upwards and the road forwards, so the look-ahead shifts along y or z. The
    // rays fan out along x in both cases.
    const Engine::Vec3 along = wall ? Engine::Vec3{0.0f, 1.0f, 0.0f} : Engine::Vec3{0.0f, 0.0f, 1.0f};
    const Engine::Vec3 origin = ray->Position() + along * lookAhead;
    const Engine::Vec3 direction = -ray->Up();
    // 49 rays leave 48 gaps of 0.1 m: ray 0 is at -2.4, ray 24 at 0 and ray 48 at 2.4. An odd
    // count puts one ray exactly on the torch line.
    constexpr int cRays = 49;
    constexpr float cSpan = 4.8f; // metres across, centred on the torch
    float centreSum = 0.0f, edgeSum = 0.0f;
    int centres = 0, edges = 0;
    for (int i = 0; i < cRays; ++i) {
        const float offset = -cSpan * 0.5f + cSpan * static_cast<float>(i) / static_cast<float>(cRays - 1);
        Engine::RaycastHit hit;
        if (!world.Physics().Raycast(origin + Engine::Vec3{offset, 0.0f, 0.0f}, direction, 20.0f, cWeldLayerMask, hit))
            continue;
        const std::string& tag = hit.collider->GetGameObject().Tag();
        if (tag == "TrueAreaCenter") {
            centreSum += offset;
            ++centres;
        } else if (tag == "TrueAreaEdge") {
            edgeSum += offset;
            ++edges;
        }
    }
    // Edge hits count only when no ray met the centre strip. Centre hits at 0.3, 0.4 and 0.5 give
    // 0.4; with edges alone at -0.4 and 0.6 the offset is 0.1. With neither, seamSeen stays false.
    if (centres > 0) {
        view.seamSeen = true;
        view.seamOffset = centreSum / static_cast<float>(centres);
    } else if (edges > 0) {
        view.seamSeen = true;
        view.seamOffset = edgeSum / static_cast<float>(edges);
    }
}

} // namespace WeldRun
