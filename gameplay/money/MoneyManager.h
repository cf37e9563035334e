#pragma once
#include "core/services/Service.h"

#include <unordered_map>

namespace Engine {
class Collider;
}

namespace Zalt::InGame {
class Money;
}

namespace Zalt::Core {

class UpgradeManager;

// The registry of money notes by their trigger collider (every note registers once, when its
// pool makes it), and a way to pay money into the saved balance.
class MoneyManager : public Service {
public:
    ZALT_CLASS_NAME(MoneyManager)

    Engine::Routine Initialize() override;

    // A note's own collider counts as registered to that note without an entry. A collider
    // registered twice (or another note for a note's own collider) is refused with
    // "already exist. -> " and the first note stays.
    void Register(Engine::Collider* col, InGame::Money* money);
    // The note registered under col, else the note whose own collider col is (found on col's
    // object, nothing stored, so a touch in play allocates nothing). Anything else: null with the
    // error "key not found: '...'".
    InGame::Money* GetMoney(const Engine::Collider* col);
    // Adds overrideMoney (IncreaseMoney when 0) to the saved balance and refreshes the money texts.
    void CollectMoney(int overrideMoney);

    int IncreaseMoney = 1; // editor data: the default amount of CollectMoney

private:
    static InGame::Money* OwnNote(const Engine::Collider* col);

    std::unordered_map<const Engine::Collider*, InGame::Money*> _moneyList;
    UpgradeManager* _upgradeManager = nullptr;
};

} // namespace Zalt::Core
