/*
 * Holds one offer at a time and carries it from filling to hand-back. A Set fills the pictures,
 * texts and prize fields and restarts the lose-it count; RewardedButtonEvent then asks for a
 * video, whose outcome arrives in RewardedResult. A finished video leads to Grant, which pays by
 * _myTpye, records the grant and ends in ClosingEvent, while the lose-it button goes to
 * ClosingEvent directly. The active state of the panel's object marks the offer as still open, so
 * closing it is what stops a late video result from paying. TakeServices has to run before a
 * grant, because the grants work through the stored pointers.
 */
#include "liveops/offers/SpecialOfferPanel.h"

#include "core/level/GameManager.h"
#include "core/save/SavedRanges.h"
#include "core/services/MainServices.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/gates/InGameGateManager.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/shop/ShopManager.h"
#include "progression/chest/ChestManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "ui/framework/UIManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace Zalt::Core {

// Keeps addresses, not copies, so the services must outlive this panel.
void SpecialOfferPanel::TakeServices(const MainServices& services) {
    _adManager = &services.Ads;
    _analyticManager = &services.Analytics;
    _chestManager = &services.Chest;
    _gameManager = &services.Game;
    _shopManager = &services.Shop;
    _uiManager = &services.UI;
    _upgradeManager = &services.Upgrades;
    _offerDataSetManager = &services.OfferDataSet;
}

// ---- filling ---------------------------------------------------------------------------------

void SpecialOfferPanel::Set(std::shared_ptr<const Engine::AnimatorController> animation, const std::string& firstSprite,
                            const std::string& secondSprite, const std::string& firstText,
                            const std::string& secondText, MainOfferType offerType, MiniOfferType firstType,
                            MiniOfferType secondType, float firstValue, float secondValue, OfferType myTpye,
                            int levelIndex) {
    // A null animation leaves the controller of the previous fill in place.
    if (animation && Animator) Animator->controller = std::move(animation);
    SetMiniOffers(firstSprite, secondSprite, firstText, secondText);
    _offerType = offerType;
    // A claim offer grants its prize only.
    if (myTpye != OfferType::Claim) {
        _firstMiniOfferType = firstType;
        _secondMiniOfferType = secondType;
        _firstMiniOfferValue = firstValue;
        _secondMiniOfferValue = secondValue;
    } else {
        // Cleared rather than skipped, since the fields may still hold the stats of an earlier
        // offer and RecordGrant copies them whatever the moment.
        _firstMiniOfferType = _secondMiniOfferType = MiniOfferType::Empty;
        _firstMiniOfferValue = _secondMiniOfferValue = 0.0f;
    }
    _myTpye = myTpye;
    _levelIndex = levelIndex;
    // Drops the welder of an earlier fill, which RecordGrant would otherwise report along with
    // this prize.
    _welderType = WelderType::Empty;
    StartLoseItTimer();
}

void SpecialOfferPanel::Set(const std::string& welderSprite, const std::string& /*welderText*/, int levelIndex,
                            OfferType myTpye, WelderType welderType, int currentWelderIndex) {
    SetWelder(welderSprite, levelIndex, myTpye, welderType, currentWelderIndex);
    // This kind of offer has no stat extras, so those left by an earlier fill are wiped before
    // they can reach RecordGrant.
    _firstMiniOfferType = _secondMiniOfferType = MiniOfferType::Empty;
    _firstMiniOfferValue = _secondMiniOfferValue = 0.0f;
    StartLoseItTimer();
}

void SpecialOfferPanel::Set(const std::string& welderSprite, const std::string& /*welderText*/, int levelIndex,
                            OfferType myTpye, WelderType welderType, int currentWelderIndex, WeldSkinType weldSkinType,
                            const std::string& firstSprite, const std::string& secondSprite,
                            const std::string& firstText, const std::string& secondText, MiniOfferType firstType,
                            MiniOfferType secondType, float firstValue, float secondValue) {
    SetWelder(welderSprite, levelIndex, myTpye, welderType, currentWelderIndex);
    // Kept apart from _welderType: EarnRareWelder, RecordGrant and the event names read this field
    // for rare offers. The other two Set overloads leave it as it was, so it is valid only while
    // _myTpye is RareWelder.
    _rareWelderType = welderType;
    _rareWeldSkinType = weldSkinType;
    SetMiniOffers(firstSprite, secondSprite, firstText, secondText);
    _firstMiniOfferType = firstType;
    _secondMiniOfferType = secondType;
    _firstMiniOfferValue = firstValue;
    _secondMiniOfferValue = secondValue;
    StartLoseItTimer();
}

// Shared part of both welder fills. It resets the main prize to Empty but leaves the mini offers
// alone, so each caller sets or clears those itself.
void SpecialOfferPanel::SetWelder(const std::string& welderSprite, int levelIndex, OfferType myTpye,
                                  WelderType welderType, int currentWelderIndex) {
    const int number = static_cast<int>(welderType);
    // The current welder is an index from 0 and the offered one a number from its enum value:
    // index 2 and a welder of value 5 read "lvl.3 >>> " and "5".
    if (OldLevel) OldLevel->text = "lvl." + std::to_string(currentWelderIndex + 1) + " >>> ";
    if (NewLevel) NewLevel->text = std::to_string(number);
    if (BetterWelderImage) BetterWelderImage->sprite = welderSprite;
    _startWithBetterWelderCount = number;
    _welderType = welderType;
    _offerType = MainOfferType::Empty;
    _myTpye = myTpye;
    _levelIndex = levelIndex;
}

void SpecialOfferPanel::SetMiniOffers(const std::string& firstSprite, const std::string& secondSprite,
                                      const std::string& firstText, const std::string& secondText) {
    if (FirstMiniOffer) FirstMiniOffer->sprite = firstSprite;
    if (SecondMiniOffer) SecondMiniOffer->sprite = secondSprite;
    if (FirstMiniOfferText) FirstMiniOfferText->text = firstText;
    if (SecondMiniOfferText) SecondMiniOfferText->text = secondText;
}

void SpecialOfferPanel::SetPictures(const std::string& prizeSprite, const Engine::Vec4& prizeColor,
                                    const Engine::Vec4& firstColor, const Engine::Vec4& secondColor,
                                    const std::string& prizeCaption) {
    if (MainOfferText && !prizeCaption.empty()) MainOfferText->text = prizeCaption;
    if (MainOfferImage) {
        MainOfferImage->sprite = prizeSprite;
        MainOfferImage->color = prizeColor;
    }
    // The welder picture shares the prize tint, so one colour argument serves both kinds of offer.
    if (BetterWelderImage) BetterWelderImage->color = prizeColor;
    if (FirstMiniOffer) FirstMiniOffer->color = firstColor;
    if (SecondMiniOffer) SecondMiniOffer->color = secondColor;
}

// ---- lose-it timer ---------------------------------------------------------------------------

void SpecialOfferPanel::StartLoseItTimer() {
    // Ties the offer to the level instance standing now. Update withdraws the offer once this
    // index changes; with no level it is 0, so the arrival of a level counts as a change too.
    _shownInLevel = CurrentLevelIndex();
    if (LoseItObject) LoseItObject->SetActive(false);
    // A refill restarts the count; the routine ends by itself when the panel's object goes.
    StopRoutine(_loseItTimer);
    _loseItTimer = StartRoutine(LoseItTimer());
}

Engine::Routine SpecialOfferPanel::LoseItTimer() {
    co_await Engine::WaitForSeconds{cLoseItDelay};
    if (LoseItObject) LoseItObject->SetActive(true);
}

bool SpecialOfferPanel::IsShowing() const { return GetGameObject().ActiveInHierarchy() && IsPanelOpen(); }
bool SpecialOfferPanel::IsLoseItShown() const { return LoseItObject && LoseItObject->ActiveInHierarchy(); }

void SpecialOfferPanel::Update() {
    if (!IsPanelOpen()) return;
    bool runEnded = false;
    // Only offers made at a level's start are tied to its outcome. End offers are left alone here,
    // as a won or failed level is no reason to take them down.
    switch (_myTpye) {
    case OfferType::Start:
    case OfferType::StartMini:
    case OfferType::StartWithBetterWelder:
    case OfferType::RareWelder: {
        const GameManager::LifecycleState state = Services(*this).Game.GetLifecycleState();
        runEnded = state == GameManager::LifecycleState::Won || state == GameManager::LifecycleState::Failed;
        break;
    }
    default:
        break;
    }
    if (runEnded || CurrentLevelIndex() != _shownInLevel) Withdraw();
}

// By creation index, not address: a new level may be built where the old one was.
uint64_t SpecialOfferPanel::CurrentLevelIndex() const {
    // A missing level gives 0, the same value _shownInLevel has before the first fill.
    const Engine::GameObject* level = Services(*this).Game.GetCurrentLevelInstance();
    return level ? level->CreationIndex() : 0;
}

// Skips ClosingEvent on purpose of effect: no chest, start panel or start button follows. The
// inactive object also makes RewardedResult ignore a video that finishes afterwards.
void SpecialOfferPanel::Withdraw() {
    ClosePanel();
    GetGameObject().SetActive(false);
}

// ---- buttons ---------------------------------------------------------------------------------

void SpecialOfferPanel::RewardedButtonEvent() {
    // The panel passes itself as the IAd, so the outcome comes back to RewardedResult.
    if (_adManager) _adManager->ShowRewarded(this);
    if (_analyticManager) _analyticManager->OfferEvent(RequestEventName());
}

void SpecialOfferPanel::RewardedResult(VQRewardedAdResult result) {
    // Only a video watched to the end pays, and only while the offer is still up: a result that
    // arrives after the offer was declined or already paid grants nothing.
    if (result != VQRewardedAdResult::Finished || !GetGameObject().ActiveSelf()) return;
    // Reported before Grant, which closes the offer and starts whatever comes next.
    if (_analyticManager) _analyticManager->OfferEvent(ClaimedEventName());
    Grant(true);
}

// Pays without a video, and the grant is recorded with FromVideo false. Two moments differ from
// ClaimedEventName: a better welder is named after the main prize, and a rare welder sends an
// empty name.
void SpecialOfferPanel::RewardedResultTest() {
    std::string name = ClaimedEventName();
    if (_myTpye == OfferType::StartWithBetterWelder)
        name = std::string("rw_ad_") + MainOfferTypeName(_offerType) + "_claimed";
    else if (_myTpye == OfferType::RareWelder)
        name.clear();
    if (_analyticManager) _analyticManager->OfferEvent(name);
    Grant(false);
}

void SpecialOfferPanel::LoseItButtonEvent() {
    // A closed offer hands nothing on a second time.
    if (GetGameObject().ActiveSelf()) ClosingEvent(true);
}

// Handles the button that ClosingEvent shows after a welder was granted: it starts the character,
// reports the level start and hides itself.
void SpecialOfferPanel::StartButton() {
    if (InGame::InGameCharacterManager* character = Character()) character->StartCharacter();
    if (_analyticManager) _analyticManager->LevelStarted();
    if (StartGameButton) StartGameButton->SetActive(false);
}

void SpecialOfferPanel::ClosePanel() {
    UIPanel::ClosePanel();
    if (LoseItObject) LoseItObject->SetActive(false);
}

// ---- grants ----------------------------------------------------------------------------------

void SpecialOfferPanel::Grant(bool fromVideo) {
    // Tool packs pay the two stats alone, and the welder moments have their own functions. Start
    // and End fall to the default, which pays the main prize and both stats; Claim goes there too
    // but stops after the main prize.
    switch (_myTpye) {
    case OfferType::StartMini:
    case OfferType::EndMini:
        EarnMiniOffer(_firstMiniOfferType, _firstMiniOfferValue);
        EarnMiniOffer(_secondMiniOfferType, _secondMiniOfferValue);
        break;
    case OfferType::RareWelder:
        // EarnRareWelder pays its two mini offers itself; paying them here as well would double
        // them.
        EarnRareWelder();
        break;
    case OfferType::StartWithBetterWelder:
        EarnStartWithBetterWelder();
        break;
    default:
        EarnMainOffer();
        if (_myTpye != OfferType::Claim) {
            EarnMiniOffer(_firstMiniOfferType, _firstMiniOfferValue);
            EarnMiniOffer(_secondMiniOfferType, _secondMiniOfferValue);
        }
        break;
    }
    // The record is taken from the fields of this offer before ClosingEvent hands control on.
    RecordGrant(fromVideo);
    ClosingEvent(false);
}

void SpecialOfferPanel::RecordGrant(bool fromVideo) {
    if (!_offerDataSetManager) return;
    OfferGrant grant;
    grant.Granted = true;
    grant.Moment = _myTpye;
    grant.LevelIndex = _levelIndex;
    grant.Prize = _offerType;
    // _rareWelderType can be left over from an earlier rare offer, so it is read for that moment
    // only.
    grant.Welder = _myTpye == OfferType::RareWelder ? _rareWelderType : _welderType;
    grant.FirstType = _firstMiniOfferType;
    grant.FirstSteps = _firstMiniOfferValue;
    grant.SecondType = _secondMiniOfferType;
    grant.SecondSteps = _secondMiniOfferValue;
    grant.FromVideo = fromVideo;
    _offerDataSetManager->RecordGrant(grant);
}

void SpecialOfferPanel::EarnMainOffer() {
    // The cast works by number, so MainOfferType and WeldBallType must keep matching values: a
    // prize of value 4 equips ball type 4. Reordering one enum alone would hand out the wrong
    // ball.
    const auto skin = static_cast<WeldBallType>(_offerType);
    // Equipped through the shop, which takes only the nine materials: an entry without a prize
    // (Empty) must not leave every later weld without a ball.
    _shopManager->SetWeldSkin(skin);
    _shopManager->UpdateSkinData(skin);
}

void SpecialOfferPanel::EarnMiniOffer(MiniOfferType miniOfferType, float length) {
    // Power is the preset, which is why its case below only breaks. Empty and Gem return early and
    // raise nothing.
    InGame::GateStat stat = InGame::GateStat::Power;
    switch (miniOfferType) {
    case MiniOfferType::WeldRate:
        stat = InGame::GateStat::Rate;
        break;
    case MiniOfferType::Size:
        stat = InGame::GateStat::Size;
        break;
    case MiniOfferType::Income:
        stat = InGame::GateStat::Income;
        break;
    case MiniOfferType::Accuracy:
        stat = InGame::GateStat::Accuracy;
        break;
    case MiniOfferType::Power:
        break;
    case MiniOfferType::Empty:
    case MiniOfferType::Gem:
        return;
    }
    // One level per started unit, as many as the saved level can still rise; saved once.
    if (!(length > 0.0f)) return;
    // Rounds up, so 2.5 gives 3 levels and 2 gives 2. The cap is applied while the number is still
    // a double, because converting a huge or infinite value to int would be undefined; NaN has
    // already failed the test above.
    const int levels = static_cast<int>(std::min(std::ceil(static_cast<double>(length)),
                                                 static_cast<double>(SavedRanges::cMaxStatLevel)));
    // The upgrade manager and the gates of the current level get the same count. Without a level
    // only the upgrade manager is called.
    if (_upgradeManager) _upgradeManager->GrantLevels(stat, levels);
    if (InGame::InGameGateManager* gates = Gates()) gates->AddLevels(stat, levels);
}

// One free step: the upgrade manager goes first, then the current level's gates run their check.
// Size, WeldRate, Income and Accuracy follow the same order for their own stat.
void SpecialOfferPanel::Power() {
    if (_upgradeManager) _upgradeManager->IncreasePower(true);
    if (InGame::InGameGateManager* gates = Gates()) gates->PowerUpgradeCheck(false);
}
void SpecialOfferPanel::Size() {
    if (_upgradeManager) _upgradeManager->IncreaseSize(true);
    if (InGame::InGameGateManager* gates = Gates()) gates->SizeUpgradeCheck(false);
}
void SpecialOfferPanel::WeldRate() {
    if (_upgradeManager) _upgradeManager->IncreaseWeldRate(true);
    if (InGame::InGameGateManager* gates = Gates()) gates->RateUpgradeCheck(false);
}
void SpecialOfferPanel::Income() {
    if (_upgradeManager) _upgradeManager->IncreaseIncome(true);
    if (InGame::InGameGateManager* gates = Gates()) gates->IncomeUpgradeCheck(false);
}
void SpecialOfferPanel::Accuracy() {
    if (_upgradeManager) _upgradeManager->IncreaseAccuracy(true);
    if (InGame::InGameGateManager* gates = Gates()) gates->AccuracyUpgradeCheck(false);
}

// Works on the current level's gates alone and never calls the upgrade manager, unlike Power. Each
// call is one step whatever the argument, and without a level it does nothing.
void SpecialOfferPanel::TemporaryPower(int /*i*/) {
    if (InGame::InGameGateManager* gates = Gates()) {
        gates->SetInvestPower();
        gates->PowerUpgradeCheck(false);
    }
}

void SpecialOfferPanel::TemporaryPowerBetter(int i, bool /*check*/) { TemporaryPower(i); }

void SpecialOfferPanel::EarnStartWithBetterWelder() {
    // Welder n lies n - 1 power steps above the first and has index n - 1. For n = 3 the loop runs
    // twice and machine 2 is opened; for n = 1 no step is added and machine 0 is opened.
    const int n = _startWithBetterWelderCount;
    for (int i = 0; i < n - 1; ++i)
        TemporaryPowerBetter(i, false);
    if (InGame::InGameCharacterManager* character = Character()) character->OpenWeldMachine(true, n - 1, -1);
}

void SpecialOfferPanel::EarnRareWelder() {
    const int n = static_cast<int>(_rareWelderType);
    // The skin is stored under the welder's number, while OpenWeldMachine below takes the index,
    // one lower: welder 4 is stored as 4, gets three power steps and opens machine 3.
    _shopManager->UpdateWelderSkinData(n, _rareWeldSkinType);
    for (int i = 0; i < n - 1; ++i)
        TemporaryPower(i);
    // The last argument is the welder's index here, where the better-welder grant passes -1.
    if (InGame::InGameCharacterManager* character = Character()) character->OpenWeldMachine(true, n - 1, n - 1);
    EarnMiniOffer(_firstMiniOfferType, _firstMiniOfferValue);
    EarnMiniOffer(_secondMiniOfferType, _secondMiniOfferValue);
}

// ---- hand-back -------------------------------------------------------------------------------

void SpecialOfferPanel::ClosingEvent(bool startRewardLoseit) {
    // Closing comes before the hand-over. Once the object is inactive, a late video result or
    // another lose-it press fails its ActiveSelf test, so the next step is not started twice by
    // them.
    ClosePanel();
    GetGameObject().SetActive(false);
    auto openStartPanel = [this] {
        if (auto* panel = _uiManager->FindPanel<UpgradeUIPanelForBegining>())
            panel->OpenBeginingPanel();
    };
    switch (_myTpye) {
    case OfferType::End:
    case OfferType::EndMini:
        if (_chestManager) _chestManager->OpenChest();
        break;
    case OfferType::Start:
    case OfferType::StartMini:
        openStartPanel();
        break;
    case OfferType::StartWithBetterWelder:
    case OfferType::RareWelder:
        // A declined welder offer leads to the start upgrade panel. An accepted one skips that
        // panel and shows the start button, whose press goes to StartButton.
        if (startRewardLoseit)
            openStartPanel();
        else if (StartGameButton)
            StartGameButton->SetActive(true);
        break;
    case OfferType::Claim:
    case OfferType::Empty:
        break;
    }
}

// Looked up on each call and never stored, because the level instance can be replaced while this
// panel lives on. Null means there is no level, and callers must test for it.
InGame::InGameGateManager* SpecialOfferPanel::Gates() const {
    const InGame::LevelServices* level = Services(*this).Game.Services();
    return level ? &level->Gates : nullptr;
}

InGame::InGameCharacterManager* SpecialOfferPanel::Character() const {
    const InGame::LevelServices* level = Services(*this).Game.Services();
    return level ? &level->Character : nullptr;
}

// ---- analytics names -------------------------------------------------------------------------

SpecialOfferPanel::SpecialOfferPanel() {
    // Clearing or assigning a string normally keeps its buffer, so names up to this length are
    // built without a new allocation. A longer one still works but makes the buffer grow.
    _requestName.reserve(cEventNameRoom);
    _claimedName.reserve(cEventNameRoom);
}

// The moment picks the pattern and the offer's own data fills it: a tool pack at level index 12
// gives "rw_ad_toolPack_12".
const std::string& SpecialOfferPanel::RequestEventName() const {
    std::string& name = _requestName;
    name.clear();
    auto out = std::back_inserter(name);
    switch (_myTpye) {
    case OfferType::Claim: fmt::format_to(out, "rw_ad_{}claim", MainOfferTypeName(_offerType)); break;
    case OfferType::StartMini:
    case OfferType::EndMini: fmt::format_to(out, "rw_ad_toolPack_{}", _levelIndex); break;
    case OfferType::StartWithBetterWelder: fmt::format_to(out, "rw_ad_upToBetterGun{}", WelderTypeName(_welderType)); break;
    case OfferType::RareWelder: fmt::format_to(out, "rw_ad_upToRareGun{}", WelderTypeName(_rareWelderType)); break;
    case OfferType::Start:
    case OfferType::End: fmt::format_to(out, "rw_ad_{}popup", MainOfferTypeName(_offerType)); break;
    case OfferType::Empty: break; // a panel that holds no offer reports the empty name
    }
    return name;
}

const std::string& SpecialOfferPanel::ClaimedEventName() const {
    // This rebuilds _requestName as well, so a reference kept from RequestEventName sees the new
    // text. The suffix is left off an empty name, which keeps a panel without an offer nameless in
    // both functions.
    _claimedName = RequestEventName();
    if (!_claimedName.empty()) _claimedName += "_claimed";
    return _claimedName;
}

} // namespace Zalt::Core
