#pragma once
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineWaits.h"
#include "liveops/ads/IAd.h"
#include "ui/framework/UIPanel.h"

#include <string>
#include <vector>

namespace Engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace Engine

namespace Zalt::Core {

class ADManager;
class AnalyticManager;
class ChestManager;
class ClaimButtonEvent;
class ClaimManager;
class DataManager;
class GameManager;
class LoadingManager;
class MoneyPool;
class OfferManager;
class PoolManager;
class ServiceManager;
class UpgradeManager;

// The last screen of a won level. Opened by the level's win, it first only hands over to the
// end-of-level offers or the chest and hides again; shown for real afterwards, it pays the run's
// gems: multiplied by the gauge after a rewarded ad (the claim) or plain after an interstitial.
class WinPanel : public UIPanel, public IAd {
public:
    static constexpr float cMoneyWait = 2.0f;  // seconds between the flying money and the next level
    static constexpr int cMaxFlyingMoney = 25; // icons of one burst

    void InitializePanels() override;
    // The money the level's win hands over (0 in the game's own flow).
    void SetMoney(int money);
    int GetMoney() const { return _money; }
    // The hand-over: asks for the end-of-level offers and, when none opened, starts the chest.
    void OpenPanel() override;
    // The base opening only, once the chest scene or the ending upgrade view has been left.
    void ShowWinPanel();
    // The progress picture: the prize's picture as the silhouette in opaque black and as the
    // fill in the prize's own colour (the drawn pictures take their colours from the tint).
    void SetFillImage(const std::string& sprite, const Engine::Vec4& color = Engine::Vec4(1.0f));
    // No claim prize lies ahead: the progress picture (silhouette, fill, percent) is put away
    // until a prize is set again.
    void HideFillImage();

    // Buttons.
    void ClaimButton();
    void OnClickForWinButton();
    // The claim's rewarded ad has finished: the multiplied amount is paid and the next level comes.
    void RewardedResult(VQRewardedAdResult result) override;

    void OpenMoneyElements();
    void CloseMoneyElements();
    void WinLevelWithMoney();
    void WinLevelWithoutMoney();
    // The money variant (true) or the money-less variant (false), as the display setting says.
    void SetMoneyVariant(bool withMoney) { withMoney ? WinLevelWithMoney() : WinLevelWithoutMoney(); }
    // Adds the handed-over money to the balance and refreshes the money texts.
    void UpdateMoney();
    // Flies up to 25 money icons to the money text, pays, and moves on to the next level.
    Engine::Routine WinMoney();

    bool IsWaitingForMoney() const { return _waitForMoney; }
    ClaimButtonEvent* GetClaimButtonEvent() const { return _claimButtonEvent; }

    // Editor data.
    std::vector<UIItem*> _moneyElements;
    std::vector<UIItem*> _elementsWithMoney;
    Engine::GameObject* _winWithMoneyText = nullptr;
    Engine::GameObject* _winWithoutMoneyText = nullptr;
    Engine::Text* _earnMoneyText = nullptr;
    Engine::Transform* _moneyTarget = nullptr;
    Engine::Transform* _createTarget = nullptr;
    ClaimButtonEvent* _claimButtonEvent = nullptr;
    Engine::Image* _backImage = nullptr;
    Engine::Image* _fillImage = nullptr;

protected:
    void Awake() override; // adds the "win" state-dump section
    void OnDestroy() override;

private:
    // Loading screen (when asked), the next level, the re-entry guard open again, pools cleared.
    void GoToNextLevel(bool withLoadingScreen);
    void AddToBalance(int amount);
    // The progress picture's object: the parent of its fill.
    Engine::GameObject* FillPicture() const;

    ServiceManager* _serviceManager = nullptr;
    GameManager* _gameManager = nullptr;
    DataManager* _dataManager = nullptr;
    PoolManager* _poolManager = nullptr;
    MoneyPool* _moneyPool = nullptr;
    UpgradeManager* _upgradeManager = nullptr;
    LoadingManager* _loadingManager = nullptr;
    ADManager* _adManager = nullptr;
    AnalyticManager* _analyticManager = nullptr;
    OfferManager* _offerManager = nullptr;
    ChestManager* _chestManager = nullptr;
    ClaimManager* _claimManager = nullptr;
    Engine::WaitForSeconds _waitForSecond{cMoneyWait};
    int _money = 0;
    bool _waitForMoney = true;
};

} // namespace Zalt::Core
