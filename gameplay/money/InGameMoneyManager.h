#pragma once
#include "core/level/InGameService.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Zalt::Core {
class InGameMoneyPool;
class MoneyManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

class Money;

// Lays the level's loose notes on the road at level start: first every point of
// DollarPositionList, then the points of every MoneyPattern of the level in file order.
//
// At most cMaxNotes are laid: every note is a trigger, and notes that overlap (a designer's
// slip, or hostile data) cost the physics pass a pair each, so their work grows with the square
// of their number: 200,000 notes at one spot never finished loading. The rest are left out
// with one error naming the level.
class InGameMoneyManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameMoneyManager)
    static constexpr size_t cMaxNotes = 2000; // a designed level lays a few hundred

    Engine::Routine Initialize() override;

    // Takes one note from the pool (it comes tagged "Money").
    Money* CreateMoney();
    // A note parented to t at the local position, scale 0.2.
    Money* CreateMoneyForBox(Engine::Transform* t, const Engine::Vec3& position);

    // The notes laid out by Initialize, in layout order (some may since have been collected or spent).
    const std::vector<Money*>& LaidOut() const { return _laidOut; }

    // Editor data: world positions of single notes.
    std::vector<Engine::Vec3> DollarPositionList;

private:
    std::string GetLevelName() const;

    Core::InGameMoneyPool* _moneyPool = nullptr;
    Core::MoneyManager* _moneyManager = nullptr;
    std::vector<Money*> _laidOut;
};

} // namespace Zalt::InGame
