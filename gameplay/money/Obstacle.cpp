/*
 * Knocks notes off the carried stack on contact. The touched note and those behind it in the list
 * become loose again and jump to the fall points in turn, while the notes before it stay carried.
 */
#include "gameplay/money/Obstacle.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/money/Money.h"
#include "gameplay/money/MoneyManager.h"

namespace Zalt::InGame {

void Obstacle::Awake() {
    _moneyManager = &Core::Services(*this).Money;
}

void Obstacle::OnTriggerEnter(Engine::Collider& other) {
    if (!other.GetGameObject().CompareTag(Money::cStackTag)) return;
    Money* hit = _moneyManager->GetMoney(&other);
    const LevelServices* level = Core::Services(*this).Game.Services();
    if (!hit || !level) return;
    InGameCollectMoneyManager* stack = &level->CollectMoney;
    InGameUIManager* indicators = &level->UI;
    const int k = stack->IndexOf(hit);
    // A note can bear the carried tag without being in this stack; then nothing is knocked off.
    if (k < 0) return;
    Engine::TweenManager& tweens = GetWorld().Tweens();
    // The stack shrinks from the end of the run of knocked-off notes, so index k walks them all.
    while (stack->Count() > k) {
        // Removal shifts the next note down to k, and the loop ends by count: 5 notes hit at index
        // 2 take three passes.
        Money* money = stack->_moneyList[static_cast<size_t>(k)];
        money->StartScale();
        if (!_fallNode.empty() && _fallNode[static_cast<size_t>(_nodeCount)]) {
            // Ends a running pulse, so that the jump alone drives the transform.
            tweens.Kill(&money->GetTransform());
            tweens.Jump(money->GetTransform(), _fallNode[static_cast<size_t>(_nodeCount)]->Position(), cJumpHeight, 1,
                        cJumpTime);
        }
        money->SetTagWithoutStack();
        stack->RemoveStack(money);
        if (indicators) indicators->DecreaseHandMoneyIndicator();
        // The counter carries over between hits: with 3 points, five notes from 0 use 0, 1, 2, 0,
        // 1 and the next hit starts at 2.
        if (!_fallNode.empty()) _nodeCount = (_nodeCount + 1) % static_cast<int>(_fallNode.size());
    }
}

} // namespace Zalt::InGame
