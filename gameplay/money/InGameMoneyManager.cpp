/*
 * Fills a level with loose notes taken from the pool. Initialize gathers the spots, cuts them to
 * the limit and places a note on each, while CreateMoneyForBox hangs a single note on a given
 * parent. Both get their notes through CreateMoney, which returns null until Initialize has
 * fetched the pool.
 */
#include "gameplay/money/InGameMoneyManager.h"

#include "core/level/Level.h"
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/money/Money.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/money/MoneyPattern.h"

namespace Zalt::InGame {

Engine::Routine InGameMoneyManager::Initialize() {
    const Core::MainServices& services = Core::Services(*this);
    _moneyPool = services.Pools.GetPool<Core::InGameMoneyPool>();
    _moneyManager = &services.Money;

    // Notes of an earlier level that nothing took back (a replay after a fail) would lie on this
    // road too: a level starts with every note in the pool.
    if (_moneyPool) _moneyPool->Clear();

    // Works on a copy, so the pattern spots and the cut below leave the editor's list as it is.
    std::vector<Engine::Vec3> spots = DollarPositionList;
    if (Level* level = GetGameObject().GetComponentInParent<Level>()) {
        std::vector<MoneyPattern*> patterns;
        level->GetGameObject().GetComponentsInChildren(patterns);
        for (MoneyPattern* pattern : patterns) {
            const Engine::Transform& root = pattern->GetTransform();
            // A pattern with three children gives three spots and its own position is not used;
            // without children its own position is the spot.
            if (root.ChildCount() == 0) spots.push_back(root.Position());
            for (size_t i = 0; i < root.ChildCount(); ++i)
                spots.push_back(root.Child(i).Position());
        }
    }
    // The cut takes spots from the end, so pattern spots go first: 1,990 listed points and 30
    // pattern spots lose the last 20 pattern spots.
    if (spots.size() > cMaxNotes) {
        Engine::Log::Error("level '{}' lays {} money notes; only the first {} are laid", GetLevelName(), spots.size(),
                           cMaxNotes);
        spots.resize(cMaxNotes);
    }
    _laidOut.clear();
    _laidOut.reserve(spots.size());
    // A spot for which the pool gives no note is skipped, so _laidOut can be shorter than the list
    // of spots.
    for (const Engine::Vec3& spot : spots)
        if (Money* money = CreateMoney()) {
            money->SetPosition(spot);
            _laidOut.push_back(money);
        }
    co_await _waitForEndFrame;
}

std::string InGameMoneyManager::GetLevelName() const {
    const Engine::Transform* root = &GetTransform();
    while (root->Parent()) root = root->Parent();
    return root->GetGameObject().Name();
}

Money* InGameMoneyManager::CreateMoney() {
    if (!_moneyPool) return nullptr;
    Money* money = _moneyPool->GetFromPool();
    if (money) money->SetTagWithoutStack();
    return money;
}

Money* InGameMoneyManager::CreateMoneyForBox(Engine::Transform* t, const Engine::Vec3& position) {
    Money* money = CreateMoney();
    if (!money) return nullptr;
    // The parent comes first, so that the local position and scale set next are relative to t.
    money->SetParent(t);
    money->SetLocalPosition(position);
    money->SetScale();
    return money;
}

} // namespace Zalt::InGame
