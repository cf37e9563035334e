/*
 * Runs the chest scene after a won run, from the hold that opens the big chest to the pick of
 * three small ones. OpenChest starts UpdateCoroutine, which turns holding time into animation time
 * and calls Rewarded when full; after a wait ChestPanelOpen shows the small chests. PickUIChest
 * hands out the gifts, and ChestOpened pays them and either offers another pick or closes the
 * scene. _sceneState guards against a second start, and _boxValue, read once in OpenChest, selects
 * model and gifts throughout. Closing and LeaveScene are the two ways back to Idle.
 */
#include "progression/chest/ChestManager.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugCommands.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/SpecialOfferPanel.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/sound/HapticManager.h"
#include "progression/chest/UIChestInfo.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/upgrade/UpgradeUIPanelForBegining.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <charconv>
#include <string>

namespace Zalt::Core {
namespace {

const char* SceneStateName(ChestManager::SceneState state) {
    switch (state) {
    case ChestManager::SceneState::Idle:
        return "Idle";
    case ChestManager::SceneState::Holding:
        return "Holding";
    case ChestManager::SceneState::Opening:
        return "Opening";
    case ChestManager::SceneState::Picking:
        return "Picking";
    }
    return "?";
}

// The word of a gift's text; none for the stats the chest texts do not name.
// What a gift pays, in the words the screens use: a "Gem" gift pays into the money balance, so it
// says coins.
const char* GiftWord(MiniOfferType type) {
    switch (type) {
    case MiniOfferType::Size:
        return "Size";
    case MiniOfferType::Power:
        return "Power";
    case MiniOfferType::Gem:
        return "Coins";
    case MiniOfferType::Income:
        return "Income";
    case MiniOfferType::WeldRate:
        return "Rate";
    case MiniOfferType::Accuracy:
        return "Accuracy";
    // A kind without a word gives an empty string, so an amount of 5 would read as "+5" and a
    // trailing space.
    default:
        return "";
    }
}

// Scene references may be unset; these helpers turn such a step into no action, so callers need no
// checks of their own.
void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
void SetActive(Engine::Transform* transform, bool active) {
    if (transform) transform->GetGameObject().SetActive(active);
}
void Trigger(Engine::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

} // namespace

void ChestManager::Awake() {
    Service::Awake();
    RegisterDebugCommand();
    // The section is added with this object as its owner, and OnDestroy passes the same pointer to
    // remove it, since the callback reads this object's members.
    GetWorld().Dump().AddSection(
        "chest",
        [this] {
            nlohmann::json chests = nlohmann::json::array();
            for (int i = 1; i <= 3; ++i) {
                const UIChestInfo* info = ChestInfo(i);
                // An unset chest is left out, so a position in the array matches the panel number
                // only when all three are set.
                if (!info) continue;
                chests.push_back({{"offerType", static_cast<int>(info->Offer.OfferType)},
                                  {"amount", info->Offer.Amount},
                                  {"isTaken", info->IsTaken},
                                  {"gift", info->GiftAmount ? info->GiftAmount->text : std::string()}});
            }
            return nlohmann::json{{"boxValue", _boxValue},
                                  {"state", SceneStateName(_sceneState)},
                                  {"animTime", _animTime},
                                  {"holding", _click},
                                  {"cameraShown", _camera && _camera->GetGameObject().ActiveSelf()},
                                  {"rewardedShown", _rewardedButton && _rewardedButton->ActiveSelf()},
                                  {"loseItShown", _loseItButton && _loseItButton->ActiveSelf()},
                                  {"chests", chests}};
        },
        this);
}

void ChestManager::OnDestroy() { GetWorld().Dump().RemoveSection("chest", this); }

void ChestManager::RegisterDebugCommand() {
    // Ends the run as won with final box N hit, as the final does when the character knocks it,
    // so the chest scene of box value N opens.
    Engine::World* world = &GetWorld();
    // The handler captures the world alone and looks up the services when it runs, so it keeps no
    // pointer to this manager.
    world->Commands().Register(
        "chest", "End the run as won with final box N hit (the chest opens)", "N", [world](std::string_view argument) {
            int box = 0;
            const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), box);
            GameManager* game = &Services(*world).Game;
            // The whole argument must be a number of at least 1: "3" passes, while "3x" stops
            // before the end, an empty argument gives an error, and "0" or "-1" is too small.
            if (error != std::errc() || end != argument.data() + argument.size() || box < 1) {
                Engine::Log::Error("debug command 'chest': '{}' is not a box number", argument);
                return;
            }
            if (game->GetLifecycleState() != GameManager::LifecycleState::Playing) {
                Engine::Log::Error("debug command 'chest': no level is being played");
                return;
            }
            const InGame::LevelServices* services = game->Services();
            Engine::GameObject* level = game->GetCurrentLevelInstance();
            if (!services || !level) return;
            InGame::InGameFinalManager* final = &services->Final;
            // The marker carries the box number as its name, and SetBox gets nothing but its
            // transform. As a child of the level object it belongs to that level.
            Engine::GameObject& marker = level->GetScene().CreateObject(std::to_string(box), &level->GetTransform());
            final->SetBox(marker.GetTransform());
            game->Win(true, 0);
        });
}

Engine::Routine ChestManager::Initialize() {
    const MainServices& services = Services(*this);
    _gameManager = &services.Game;
    ChestAnimationIndex = Engine::NameHash(cChestAnimation);
    // Keeps the camera's resting rotation, which Rewarded puts back when the hold is complete.
    if (_camera) _tempCameraRotation = _camera->Rotation();
    _remoteConfigManager = &services.RemoteConfig;
    _offerDataSetManager = &services.OfferDataSet;
    _analyticManager = &services.Analytics;
    _hapticManager = &services.Haptics;
    _uiManager = &services.UI;
    _upgradeManager = &services.Upgrades;
    _adManager = &services.Ads;
    _claimManager = &services.Claim;
    // Cleared first, so a second run does not append. An unset ball still gets an entry, which
    // keeps both lists in step by index.
    _positions.clear();
    for (Engine::Transform* ball : _balls)
        _positions.push_back(ball ? ball->Position() : Engine::Vec3(0.0f));
    co_await _waitForEndOfFrame;
}

// Chest numbers start at 1. Other numbers and unset chests both give null, which callers have to
// check.
UIChestInfo* ChestManager::ChestInfo(int index) const {
    switch (index) {
    case 1:
        return _chestInfo1;
    case 2:
        return _chestInfo2;
    case 3:
        return _chestInfo3;
    default:
        return nullptr;
    }
}

void ChestManager::OpenChest() {
    // Asked again while a scene runs (an offer panel closing late, say): a second hold routine
    // would open the chest twice as fast and bring the panel twice.
    if (_sceneState != SceneState::Idle) return;
    const InGame::LevelServices* level = _gameManager->Services();
    InGame::InGameFinalManager* final = level ? &level->Final : nullptr;
    _boxValue = final ? final->GetBox() : 0;
    // With no final, no box or a box that was not triggered there is no chest to open: the ending
    // upgrade panel comes instead and the state stays Idle.
    if (_boxValue == 0 || !final || !final->IsBoxTriggered()) {
        if (auto* panel = _uiManager->FindPanel<UpgradeUIPanelForBegining>()) panel->OpenEndingPanel();
        return;
    }
    SetActive(_chestUI, true);
    SetActive(TapToOpenText, false);
    // Must come before the routine starts, because it picks the animator that the routine drives.
    OpenBox();
    SetActive(_camera, true);
    // The upgrade view comes with the small chests (ChestPanelOpen): while the hint asks for a
    // hold, the chest alone takes a tap, so a tap meant for it cannot skip it through NEXT.
    _sceneState = SceneState::Holding;
    StartRoutine(UpdateCoroutine());
}

// Only notes the finger; UpdateCoroutine reads the flag at the end of each frame and does the
// work.
void ChestManager::ChestTapAndHoldDown() {
    _click = true;
    SetActive(TapAndHoldText, false);
}

void ChestManager::ChestTapAndHoldUp() {
    _click = false;
    SetActive(TapAndHoldText, true);
}

Engine::Routine ChestManager::UpdateCoroutine() {
    while (true) {
        co_await _waitForEndOfFrame;
        // Playing the animation at _animTime on every frame ties the pose to the hold: letting go
        // freezes the chest where it is, and the next press carries on from there.
        if (_animator) _animator->Play(ChestAnimationIndex, 0, _animTime);
        if (!_click) continue;
        // Time is scaled by the frame length, so the hold lasts equally long at any frame rate. A
        // cHoldSpeed of 0.5, for example, would need just over 2 s of holding in total.
        _animTime += cHoldSpeed * GetWorld().GetClock().DeltaTime();
        // Asked for on every held frame; HapticManager's window thins this out to about one pulse
        // per tenth of a second.
        _hapticManager->CallHaptic(HapticTypes::LightImpact);
        if (_animTime > 1.0f) {
            Rewarded();
            co_return;
        }
    }
}

void ChestManager::Rewarded() {
    if (_camera) _camera->SetRotation(_tempCameraRotation);
    Trigger(_animator, cOpenBox);
    // Called from inside UpdateCoroutine, which returns right afterwards. The stop has to come
    // before the new routine starts, or it would end that one too.
    StopAllRoutines();
    _sceneState = SceneState::Opening;
    StartRoutine(WaitForChestPanelComing());
}

Engine::Routine ChestManager::WaitForChestPanelComing() {
    Engine::Log::Info("{}", cLogLine);
    co_await _waitPanel;
    ChestPanelOpen();
}

void ChestManager::ChestPanelOpen() {
    SetActive(_chestPanel, true);
    Trigger(_chestPanelAnimator, cPanelComes);
    SetActive(_tapAndHoldButton, false);
    SetActive(TapAndHoldText, false);
    SetActive(TapToOpenText, true);
    _uiManager->OpenPanel<UpgradeUIPanelForEnding>();
    _sceneState = SceneState::Picking;
    // Both buttons start hidden; they come only after a first chest has been opened and gifts are
    // left.
    CloseButtons();
}

void ChestManager::PickUIChest(int chestIndex) {
    SetActive(TapToOpenText, false);
    // Locks all three chests, so a second tap cannot open another one while this one opens.
    // AfterRewarded unlocks those that are left.
    SetChestButtonsInteractable(false, false);
    UIChestInfo* picked = ChestInfo(chestIndex);
    if (!picked) {
        _firstPick = true;
        return;
    }
    // Set before OpenUIChest, which colours and labels the chest through this member.
    _selectedChest = picked;
    OpenUIChest(*_selectedChest);
    if (!_firstPick) {
        // The first chest picked always holds the third gift; the others get the first two in
        // their panel order.
        SetUIGiftInfo(*picked, 2);
        // Picking chest 2 first gives it gift 2, chest 1 gift 0 and chest 3 gift 1, counted from
        // zero. Later picks skip this, so the gifts stay as handed out.
        int next = 0;
        for (int i = 1; i <= 3; ++i)
            if (i != chestIndex)
                if (UIChestInfo* other = ChestInfo(i)) SetUIGiftInfo(*other, next++);
    }
    _firstPick = true;
}

void ChestManager::OpenUIChest(UIChestInfo& chest) {
    Trigger(chest.Animator, cOpenBox);
    if (_selectedChest) {
        if (_selectedChest->GiftBG) _selectedChest->GiftBG->color = _earnedColor;
        SetActive(_selectedChest->EarnedText, true);
    }
}

void ChestManager::ChestOpened(int index) {
    if (UIChestInfo* chest = ChestInfo(index)) {
        Trigger(chest->Animator, cGiftComes);
        // Pays the gift that PickUIChest stored in the chest, so it must come after the pick, and
        // before the AllTaken check that decides how the scene goes on.
        if (const std::vector<ChestOffer>* offers = BoxOffers()) EarnFromUIBoxes(*chest, *offers);
    }
    if (!AllTaken()) {
        // Ends an earlier reveal first, so that at most one routine is showing the buttons.
        StopRoutine(_buttonOpenCor);
        _buttonOpenCor = StartRoutine(OpenButtons());
    } else {
        SetActive(TapToOpenText, false);
        StartRoutine(AfterRewardClosePanel());
    }
}

bool ChestManager::AllTaken() const {
    for (int i = 1; i <= 3; ++i) {
        const UIChestInfo* chest = ChestInfo(i);
        // An unset chest counts as not taken, so the scene closes by itself only when all three
        // are set and paid.
        if (!chest || !chest->IsTaken) return false;
    }
    return true;
}

// Staggers the choice: the rewarded button comes after one wait, the lose-it button after a
// second.
Engine::Routine ChestManager::OpenButtons() {
    co_await _waitButton;
    SetActive(_rewardedButton, true);
    co_await _waitButton;
    SetActive(_loseItButton, true);
}

void ChestManager::CloseButtons() {
    // A reveal still waiting would otherwise bring the buttons back after they are hidden here.
    StopRoutine(_buttonOpenCor);
    SetActive(_rewardedButton, false);
    SetActive(_loseItButton, false);
}

void ChestManager::ShowRewarded() {
    // Passes itself as the receiver; the scene goes on in RewardedResult.
    _adManager->ShowRewarded(this);
    _analyticManager->RewardedChestEvent();
}

void ChestManager::RewardedResult(VQRewardedAdResult /*result*/) {
    AfterRewarded();
    _analyticManager->ChestManagerRewardedResult();
}

void ChestManager::AfterRewarded() {
    SetActive(TapToOpenText, true);
    // Only chests not yet taken answer again, so an opened one cannot be picked twice.
    SetChestButtonsInteractable(true, true);
    CloseButtons();
}

// onlyUntaken limits the change to chests still closed. ResetChestUI passes false because it runs
// this before it clears IsTaken, and the taken chests must be unlocked too.
void ChestManager::SetChestButtonsInteractable(bool interactable, bool onlyUntaken) {
    for (int i = 1; i <= 3; ++i)
        if (UIChestInfo* chest = ChestInfo(i))
            if (chest->Button && (!onlyUntaken || !chest->IsTaken)) chest->Button->interactable = interactable;
}

void ChestManager::LoseItButton() {
    Closing();
    CloseBox();
    ResetChestUI();
}

Engine::Routine ChestManager::AfterRewardClosePanel() {
    Engine::Log::Info("{}", cLogLine);
    // Leaves the last gift on screen for a moment. LeaveScene stops this routine, so the closing
    // steps don't run a second time later.
    co_await _waitClose;
    Closing();
    ResetChestUI();
    CloseBox();
}

// The regular end: it clears the hold, brings the win panel and the claim offer, and puts the
// balls back. Both callers follow it with ResetChestUI and CloseBox, which restore the small
// chests and hide the model.
void ChestManager::Closing() {
    _animTime = 0.0f;
    SetActive(TapAndHoldText, false);
    _click = false;
    SetActive(_camera, false);
    if (auto* win = _uiManager->FindPanel<WinPanel>()) win->ShowWinPanel();
    _uiManager->ClosePanel<UpgradeUIPanelForEnding>();
    _claimManager->OpenLoadingClaimOffer();
    // Checks both sizes, since _positions stays empty until Initialize has filled it.
    for (size_t i = 0; i < _balls.size() && i < _positions.size(); ++i)
        if (_balls[i]) _balls[i]->SetPosition(_positions[i]);
    _sceneState = SceneState::Idle;
}

// Ends the scene early from whichever stage it is in. It restores the same things as Closing but
// shows no win panel and opens no claim offer; when Idle it does nothing.
void ChestManager::LeaveScene() {
    if (_sceneState == SceneState::Idle) return;
    // Stops the hold, the pending panel and the delayed closing, any of which would otherwise act
    // on a scene that has been left.
    StopAllRoutines();
    _animTime = 0.0f;
    _click = false;
    SetActive(TapAndHoldText, false);
    SetActive(_camera, false);
    for (size_t i = 0; i < _balls.size() && i < _positions.size(); ++i)
        if (_balls[i]) _balls[i]->SetPosition(_positions[i]);
    _sceneState = SceneState::Idle;
    ResetChestUI();
    CloseBox();
}

void ChestManager::ResetChestUI() {
    SetActive(_chestPanel, false);
    SetChestButtonsInteractable(true, false);
    SetActive(_tapAndHoldButton, true);
    SetActive(TapAndHoldText, true);
    for (int i = 1; i <= 3; ++i)
        if (UIChestInfo* chest = ChestInfo(i)) {
            Trigger(chest->Animator, cIdle);
            SetActive(chest->EarnedText, false);
            chest->IsTaken = false;
        }
    // Lets the first pick of the next scene hand out gifts anew.
    _firstPick = false;
    SetActive(_chestUI, false);
}

void ChestManager::OpenBox() {
    // Forgets the animator of the previous box, so a failure below cannot leave the hold driving
    // the wrong chest. UpdateCoroutine copes with null and still counts the hold.
    _animator = nullptr;
    if (_boxValue < 1 || FinalChests.empty()) {
        Engine::Log::Error("ChestManager: no chest model for box value {} (FinalChests has {})", _boxValue,
                           FinalChests.size());
        return;
    }
    const size_t index = BoxIndex(_boxValue, FinalChests.size());
    SetActive(FinalChests[index], true);
    // The animator list runs parallel to the models; where it is shorter, the chest is shown
    // without an animation.
    if (index < FinalChestsAnimator.size()) _animator = FinalChestsAnimator[index];
}

void ChestManager::CloseBox() {
    Engine::Log::Info("{}", cLogLine);
    // Hides every model, so it need not know which box was open.
    for (Engine::GameObject* chest : FinalChests)
        SetActive(chest, false);
}

int ChestManager::GetRewarded() const {
    return _remoteConfigManager->GetFinalChestGemAmount(_boxValue);
}

// Returns a pointer into _finalChestBoxValues, or null after logging when there is nothing for
// this box. It holds only while that list is unchanged.
const std::vector<ChestOffer>* ChestManager::BoxOffers() const {
    if (_boxValue < 1 || _finalChestBoxValues.empty()) {
        Engine::Log::Error("ChestManager: _finalChestBoxValues has no gifts for box value {} ({} entries)", _boxValue,
                           _finalChestBoxValues.size());
        return nullptr;
    }
    return &_finalChestBoxValues[BoxIndex(_boxValue, _finalChestBoxValues.size())].FinalChestOffers;
}

void ChestManager::SetUIGiftInfo(UIChestInfo& chest, int index) {
    const std::vector<ChestOffer>* offers = BoxOffers();
    if (!offers) return;
    // PickUIChest asks for entries 0 to 2, so a box needs at least three gifts; a missing one
    // leaves the chest's old content.
    if (index < 0 || static_cast<size_t>(index) >= offers->size()) {
        Engine::Log::Error("ChestManager: the gifts of box value {} have no entry {} (three are needed)", _boxValue,
                           index);
        return;
    }
    const ChestOffer& offer = (*offers)[static_cast<size_t>(index)];
    const MiniOfferDataSet* dataSet = _offerDataSetManager->GetMiniDataSet(offer.OfferType);
    if (dataSet && chest.GiftImage) chest.GiftImage->sprite = dataSet->MiniOfferSprite;
    // 50 of the Gem kind reads "+50 Coins".
    if (chest.GiftAmount) chest.GiftAmount->text = fmt::format("+{} {}", offer.Amount, GiftWord(offer.OfferType));
    // Keeps the gift with the chest, because EarnFromUIBoxes later finds what to pay by this type.
    chest.Offer = offer;
}

void ChestManager::EarnFromUIBoxes(UIChestInfo& chest, const std::vector<ChestOffer>& offers) {
    // A chest already paid earns nothing when it is reported open again.
    if (chest.IsTaken) return;
    for (const ChestOffer& offer : offers) {
        if (offer.OfferType != chest.Offer.OfferType) continue;
        chest.IsTaken = true;
        if (chest.GiftBG) chest.GiftBG->color = _earnedColor;
        SetActive(chest.EarnedText, true);
        if (offer.OfferType == MiniOfferType::Gem) {
            // The balance grows first, so both the text and the analytics event get the amount
            // after payment. Other kinds go through the special offer panel.
            _upgradeManager->AddMoney(offer.Amount);
            _upgradeManager->UpdateText();
            _analyticManager->MiniOfferChestEvent(offer.Amount, _upgradeManager->GetMoney());
        } else if (_specialOfferPanel) {
            _specialOfferPanel->EarnMiniOffer(chest.Offer.OfferType, static_cast<float>(chest.Offer.Amount));
        }
    }
}

} // namespace Zalt::Core
