/*
 * Runs the end of a won level: OpenPanel hands over to the offers or the chest, ShowWinPanel
 * brings the panel back, and one of two buttons then pays and moves on. ClaimButton asks for a
 * rewarded ad and leaves the payment to RewardedResult, while OnClickForWinButton pays the plain
 * amount itself. Both paths read their amount from the gauge at the moment of paying and share
 * GoToNextLevel and AddToBalance. InitializePanels has to run first, since the button and opening
 * methods use the service pointers without a check.
 */
#include "progression/win/WinPanel.h"

#include "core/level/GameManager.h"
#include "core/loading/LoadingManager.h"
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/money/MoneyController.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/offers/OfferManager.h"
#include "progression/chest/ChestManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/win/ClaimButtonEvent.h"
#include "progression/win/ClaimManager.h"
#include "ui/feel/Celebration.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

namespace Zalt::Core {

void WinPanel::Awake() {
    // The section is built on request from live fields, and its callback holds this panel's
    // pointer, so it must not outlive the panel.
    GetWorld().Dump().AddSection(
        "win",
        [this] {
            nlohmann::json section{{"open", IsPanelOpen()},
                                   {"money", _money},
                                   {"waitForMoney", _waitForMoney},
                                   {"earnMoneyText", _earnMoneyText ? _earnMoneyText->text : std::string()}};
            // Null until InitializePanels has run, so a dump taken earlier simply lacks these
            // entries.
            if (_claimManager) {
                section["fillValue"] = _claimManager->FillValue();
                section["filling"] = _claimManager->IsFilling();
                section["multiplierShown"] = _claimManager->IsMultiplierShown();
                section["loseItShown"] = _claimManager->IsLoseItShown();
            }
            if (_claimButtonEvent) {
                section["multiplier"] = _claimButtonEvent->GetMoneyMultiplier();
                section["offerMoney"] = _claimButtonEvent->OfferMoney;
                section["earnMoney"] = _claimButtonEvent->EarnMoney;
            }
            return section;
        },
        this);
}

// Passes the same name and owner that Awake registered.
void WinPanel::OnDestroy() { GetWorld().Dump().RemoveSection("win", this); }

void WinPanel::InitializePanels() {
    UIPanel::InitializePanels();
    const MainServices& services = Services(*this);
    _serviceManager = &services.Registry;
    _gameManager = &services.Game;
    _dataManager = &services.Data;
    _poolManager = &services.Pools;
    _upgradeManager = &services.Upgrades;
    _loadingManager = &services.Loading;
    _adManager = &services.Ads;
    _analyticManager = &services.Analytics;
    _offerManager = &services.Offers;
    _chestManager = &services.Chest;
    _claimManager = &services.Claim;
    const UISettings& settings = _gameManager->GetSettings().UISettings;
    if (settings.ShowMoney)
        OpenMoneyElements();
    else
        CloseMoneyElements();
    // Applied once here, whereas OnClickForWinButton reads the same setting again at each press.
    SetMoneyVariant(settings.WinLevelWithMoney);
    _moneyPool = _poolManager->GetPool<MoneyPool>();
    _waitForSecond = Engine::WaitForSeconds{cMoneyWait};
}

void WinPanel::SetMoney(int money) {
    if (_earnMoneyText) _earnMoneyText->text = std::to_string(money);
    _money = money;
}

void WinPanel::OpenPanel() {
    UIPanel::OpenPanel();
    _offerManager->CheckAllOffers();
    // Both offers are asked before the results are combined; joining the calls directly with ||
    // would skip the mini offer whenever the first one opened.
    const bool endOffer = _offerManager->CallGameEnd();
    const bool endMiniOffer = _offerManager->CallGameEndMini();
    const bool offerOpened = endOffer || endMiniOffer;
    // The panel hides before the chest opens, and the base version is named so that no override
    // runs.
    UIPanel::ClosePanel();
    // An offer panel starts the chest itself when it closes.
    if (!offerOpened) _chestManager->OpenChest();
}

void WinPanel::ShowWinPanel() {
    // Calls the base directly: this class's own OpenPanel would repeat the hand-over and hide the
    // panel again.
    UIPanel::OpenPanel();
    // The player meets the panel now: its title (with or without money, whichever shows) celebrates.
    if (auto* celebration = GetGameObject().GetComponentInChildren<Celebration>()) celebration->Play();
}

// Gives null when the fill image is unset or has no parent, and the callers then leave the picture
// alone.
Engine::GameObject* WinPanel::FillPicture() const {
    Engine::Transform* picture = _fillImage ? _fillImage->GetGameObject().GetTransform().Parent() : nullptr;
    return picture ? &picture->GetGameObject() : nullptr;
}

void WinPanel::SetFillImage(const std::string& sprite, const Engine::Vec4& color) {
    if (_backImage) {
        _backImage->sprite = sprite;
        _backImage->color = Engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
    if (_fillImage) {
        _fillImage->sprite = sprite;
        _fillImage->color = color;
    }
    if (Engine::GameObject* picture = FillPicture()) picture->SetActive(true);
}

void WinPanel::HideFillImage() {
    if (Engine::GameObject* picture = FillPicture()) picture->SetActive(false);
}

void WinPanel::ClaimButton() {
    // The needle stops before the ad is requested, so the amount on offer should still be the one
    // the player chose when RewardedResult pays it.
    _claimManager->AcceptOffer();
    _adManager->ShowRewarded(this);
    // A requester still waiting means an ad is under way, and the claim service watches for its
    // end; otherwise the plain button comes at once as the way on.
    if (_adManager->IsRewardedRequesterWaiting())
        _claimManager->WatchClaimAd();
    else
        _claimManager->ClaimFoundNoAd();
    _analyticManager->ClaimButton();
}

void WinPanel::RewardedResult(VQRewardedAdResult /*result*/) {
    // Ends the watch first, or the claim service's next Update could take the finished ad for an
    // unpaid one and show the collect button.
    _claimManager->ClaimPaid();
    const int offerMoney = _claimButtonEvent ? _claimButtonEvent->OfferMoney : 0;
    AddToBalance(offerMoney);
    // Reported after the payment, so the balance sent already includes the claimed amount.
    _analyticManager->ClaimButtonResult(offerMoney, _upgradeManager->GetMoney());
    GoToNextLevel(true);
}

void WinPanel::OnClickForWinButton() {
    // Despite its name, true means a press is accepted. It drops while this press is handled and
    // GoToNextLevel raises it again.
    if (!_waitForMoney) return;
    _waitForMoney = false;
    _adManager->ShowInter();
    const bool withMoney = _gameManager->GetSettings().UISettings.WinLevelWithMoney;
    GoToNextLevel(withMoney);
    const int earnMoney = _claimButtonEvent ? _claimButtonEvent->EarnMoney : 0;
    AddToBalance(earnMoney);
    _analyticManager->WinButton(earnMoney, _upgradeManager->GetMoney());
    _claimManager->RejectOffer();
}

// The loading screen opens before the level changes, and the pools are cleared last. Without the
// screen the pools keep their contents.
void WinPanel::GoToNextLevel(bool withLoadingScreen) {
    if (withLoadingScreen) _loadingManager->OpenLoadingUI();
    _gameManager->Win(false, 0);
    _waitForMoney = true;
    if (withLoadingScreen) _poolManager->Clear();
}

void WinPanel::AddToBalance(int amount) {
    _upgradeManager->AddMoney(amount);
    // The texts refresh after the balance has changed, so they show the new sum.
    _upgradeManager->UpdateText();
}

void WinPanel::OpenMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->OpenItem();
}

void WinPanel::CloseMoneyElements() {
    for (UIItem* item : _moneyElements)
        if (item) item->CloseItem();
}

// Counterpart of WinLevelWithoutMoney: each sets both titles, so switching variants never leaves
// the two showing together.
void WinPanel::WinLevelWithMoney() {
    for (UIItem* item : _elementsWithMoney)
        if (item) item->OpenItem();
    if (_winWithMoneyText) _winWithMoneyText->SetActive(true);
    if (_winWithoutMoneyText) _winWithoutMoneyText->SetActive(false);
}

void WinPanel::WinLevelWithoutMoney() {
    for (UIItem* item : _elementsWithMoney)
        if (item) item->CloseItem();
    if (_winWithMoneyText) _winWithMoneyText->SetActive(false);
    if (_winWithoutMoneyText) _winWithoutMoneyText->SetActive(true);
}

void WinPanel::UpdateMoney() { AddToBalance(_money); }

Engine::Routine WinPanel::WinMoney() {
    // Caps the icons, not the payment: with 40 in _money, 25 icons fly and UpdateMoney still adds
    // 40.
    const int count = std::min(_money, cMaxFlyingMoney);
    Engine::Tween last;
    if (_moneyPool && _moneyTarget && _createTarget)
        for (int i = 0; i < count; ++i)
            if (MoneyController* icon = _moneyPool->GetFromPool())
                last = icon->Move(_moneyTarget->Position(), _createTarget->Position(), _moneyTarget->LocalScale(), i);
    // With nothing to fly there is no tween to wait for, and the routine goes straight to paying.
    if (count > 0) co_await last;
    UpdateMoney();
    co_await _waitForSecond;
    _waitForMoney = true;
    _gameManager->Win(false, 0);
}

} // namespace Zalt::Core
