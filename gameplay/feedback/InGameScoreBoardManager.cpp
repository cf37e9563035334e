/*
 * Labels the road's points with boards from a pool, each placed at its point plus an offset that
 * Initialize sets. The pool is cleared before boards are taken, and a null point still uses up a
 * board and a number.
 */
#include "gameplay/feedback/InGameScoreBoardManager.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/scene/Transform.h"

namespace Zalt::InGame {

Engine::Routine InGameScoreBoardManager::Initialize() {
    co_await _waitForEndFrame;
    _offset = Engine::Vec3(0.0f, 0.1f, 0.0f);
    ScoreBoardArrangements();
}

void InGameScoreBoardManager::ScoreBoardArrangements() {
    if (!_scoreBoardPool) {
        _scoreBoardPool = Core::Services(*this).Pools.GetPool<Core::ScoreBoardPool>();
        if (!_scoreBoardPool) return;
    }
    _scoreBoardPool->Clear();
    const int count = static_cast<int>(_scoreBoardPoints.size());
    for (int i = 0; i < count; ++i) {
        // With five points the count restarts at i 2, so a first arrangement reads 1, 2, 1, 2, 3.
        if (i == count / 2) _counter = 1;
        ScoreBoard* board = _scoreBoardPool->GetFromPool();
        if (!board) return;
        if (_scoreBoardPoints[i]) board->GetTransform().SetPosition(_scoreBoardPoints[i]->Position() + _offset);
        board->SetScoreText(_counter);
        ++_counter;
    }
}

} // namespace Zalt::InGame
