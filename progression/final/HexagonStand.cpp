/*
 * Wears a stand down hit by hit: Handle counts hits against a threshold picked by the gate
 * strength, takes a point from Count when it is reached, and returns true only on the hit that
 * brings Count to 0. The first point taken starts a routine that lowers the stand as Count
 * shrinks.
 */
#include "progression/final/HexagonStand.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "gameplay/gates/InGameGateManager.h"

#include <algorithm>
#include <charconv>

namespace Zalt::InGame {

void HexagonStand::Start() {
    // Handle may get here before the engine does; a second run would take an already sunken height
    // as the rest height.
    if (_started) return;
    _started = true;
    if (!MyTransform) MyTransform = &GetTransform();
    // The label stays where it stands while the body sinks.
    if (CountText) CountText->GetTransform().SetParent(GetTransform().Parent(), true);
    _positionRate = MyTransform->Position().y;
    if (const LevelServices* level = Core::Services(*this).Game.Services()) _inGamaGateManager = &level->Gates;
    ShowCount();
}

void HexagonStand::ShowCount() {
    if (!CountText) return;
    char digits[12];
    // to_chars writes no terminator, hence the end pointer; 12 chars hold any 32-bit int with its
    // sign.
    auto* const end = std::to_chars(digits, digits + sizeof(digits), Count).ptr;
    CountText->text.assign(digits, end);
}

int HexagonStand::Threshold(const std::vector<int>& increaseList) const {
    const int strength = _inGamaGateManager ? _inGamaGateManager->Power + _inGamaGateManager->Income : 0;
    if (increaseList.empty()) return 0;
    if (strength < 0 || strength >= static_cast<int>(increaseList.size())) {
        Engine::Log::Error("HexagonStand '{}': _increaseList has no entry for Power + Income = {}; its last is used",
                           GetGameObject().Name(), strength);
        return increaseList.back();
    }
    return increaseList[strength];
}

bool HexagonStand::IsSinking() const { return GetWorld().Routines().IsRunning(_cor); }

bool HexagonStand::Handle(const std::vector<int>& _increaseList) {
    if (Count <= 0) return false;
    Start(); // a hit before the stand's first frame still finds its label, height and gates
    ShowCount();
    // With a threshold of 2, two hits only raise the counter and the third takes the point; with 0
    // every hit takes one.
    if (Threshold(_increaseList) != _countForIncreaseList) {
        ++_countForIncreaseList;
        return false;
    }
    _countForIncreaseList = 0;
    --Count;
    if (!IsSinking()) _cor = StartRoutine(Update2());
    if (Count == 0) {
        if (CountText) CountText->SetEnabled(false);
        GetGameObject().SetActive(false);
        return true;
    }
    return false;
}

Engine::Routine HexagonStand::Update2() {
    while (true) {
        co_await _waitForEndOfFrame;
        if (Count <= 0) continue;
        const Engine::Vec3 at = MyTransform->Position();
        // The depth grows as Count falls: a quarter of cSinkDepth at 4, half at 2, all at 1. The
        // check above keeps 0 out of the division.
        const float target = _positionRate - cSinkDepth / static_cast<float>(Count);
        MyTransform->SetPosition({at.x, at.y + (target - at.y) * cSinkShare, at.z});
    }
}

} // namespace Zalt::InGame
