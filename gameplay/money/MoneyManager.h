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

    // A collider registered twice is refused with "already exist. -> " and the first note stays.
    void Register(Engine::Collider* col, InGame::Money* money);
    // The note registered under col; a note's own collider not yet registered is registered now.
    // Anything else: null with the error "key not found: '...'". One hash lookup.
    InGame::Money* GetMoney(const Engine::Collider* col);
    // Adds overrideMoney (IncreaseMoney when 0) to the saved balance and refreshes the money texts.
    void CollectMoney(int overrideMoney);

    size_t RegisteredCount() const { return _moneyList.size(); }

    int IncreaseMoney = 1; // editor data: the default amount of CollectMoney

private:
    std::unordered_map<const Engine::Collider*, InGame::Money*> _moneyList;
    UpgradeManager* _upgradeManager = nullptr;
};

} // namespace Zalt::Core
