#pragma once

namespace Engine {
class GameObject;
}

namespace Zalt::Core {

class AnalyticManager;
class GameManager;
class HapticManager;
class PoolManager;
class SoundManager;
class UpgradeManager;
struct MainServices;

enum class UpgradeStat { Power, Rate, Income, Size, Accuracy };

// The purchase steps the upgrade panels share. Services are taken once, by Bind, before any step.
class UpgradePurchase {
public:
    // Takes the services from the main scene's record; the upgrade service is the panel's own
    // reference when it has one.
    void Bind(const MainServices& services, UpgradeManager* upgradeManager = nullptr);

    static constexpr const char* cPurchaseSound = "purchase"; // clip of content/audio/sounds.json

    // A paid level: reads the balance, buys the level with money, refreshes the stat's gates in
    // the current level, a medium haptic pulse and the purchase chime, and the purchase report
    // with the new saved level, the balance change (after − before) and the balance after.
    void Paid(UpgradeStat stat);
    // A free level: buys it without charge, refreshes the stat's gates, a medium haptic pulse and
    // the purchase chime.
    void Free(UpgradeStat stat);
    // Takes a burst from its pool and plays it on `card`.
    void ShowEffect(Engine::GameObject* card);

private:
    void Buy(UpgradeStat stat, bool t);
    void RefreshGates(UpgradeStat stat);
    int SavedLevel(UpgradeStat stat) const;

    UpgradeManager* _upgradeManager = nullptr;
    GameManager* _gameManager = nullptr;
    HapticManager* _hapticManager = nullptr;
    AnalyticManager* _analyticManager = nullptr;
    PoolManager* _poolManager = nullptr;
    SoundManager* _soundManager = nullptr;
};

} // namespace Zalt::Core
