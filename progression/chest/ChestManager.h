#pragma once
#include "core/services/Service.h"
#include "engine/core/Math.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineWaits.h"
#include "liveops/ads/IAd.h"
#include "progression/chest/ChestOffer.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class Transform;
} // namespace Engine

namespace Zalt::Core {

class ADManager;
class AnalyticManager;
class ClaimManager;
class GameManager;
class HapticManager;
class OfferDataSetManager;
class RemoteConfigManager;
class SpecialOfferPanel;
class UIChestInfo;
class UIManager;
class UpgradeManager;

// The chest scene of a level end in which the character knocked a final box: a chest the player
// opens by holding a finger on the screen (two seconds of holding in all), then three small
// chests, one free and the others for a rewarded ad each, holding money or free stat levels.
// The box value (the number of the box hit) picks the chest model and the three gifts.
class ChestManager : public Service, public IAd {
public:
    ZALT_CLASS_NAME(ChestManager)

    static constexpr const char* cChestAnimation = "ChestAnimation";
    static constexpr const char* cOpenBox = "OpenBox";
    static constexpr const char* cPanelComes = "PanelComes";
    static constexpr const char* cGiftComes = "GiftComes";
    static constexpr const char* cIdle = "Idle";
    static constexpr const char* cLogLine = "Chest Manager - Initialize";
    static constexpr float cHoldSpeed = 0.5f;   // opening per second of holding
    static constexpr float cPanelDelay = 1.0f;  // seconds from the opening to the panel
    static constexpr float cButtonDelay = 2.0f; // seconds before each of the two buttons
    static constexpr float cAllTakenCloseDelay = 2.0f;

    // Enum of the scene's steps, for the state dump and tests.
    enum class SceneState { Idle, Holding, Opening, Picking };

    Engine::Routine Initialize() override;

    // Starts the chest scene, or, with no box hit in this level, opens the ending upgrade view.
    void OpenChest();
    void ChestTapAndHoldDown();
    void ChestTapAndHoldUp();
    // A tap on small chest 1, 2 or 3.
    void PickUIChest(int chestIndex);
    // The end of small chest index's opening animation: its gift is granted.
    void ChestOpened(int index);
    void ShowRewarded();
    void RewardedResult(VQRewardedAdResult result) override;
    void AfterRewarded();
    void LoseItButton();
    void ResetChestUI();
    // The chest's upgrade view was left by its next button while the scene ran: the scene ends
    // (camera, models, panel and routines) without showing anything, as the button itself shows
    // the win panel. Nothing when no scene runs.
    void LeaveScene();
    void OpenBox();
    void CloseBox();
    int GetRewarded() const;

    // Read-only views, for tests and the state dump.
    float AnimTime() const { return _animTime; }
    bool IsHolding() const { return _click; }
    SceneState State() const { return _sceneState; }
    UIChestInfo* ChestInfo(int index) const;

    // Editor data.
    Engine::Transform* _camera = nullptr;
    Engine::GameObject* _chestUI = nullptr; // the scene's canvas, shown with the camera
    Engine::GameObject* TapAndHoldText = nullptr;
    Engine::GameObject* TapToOpenText = nullptr;
    std::vector<Engine::Transform*> _balls;
    SpecialOfferPanel* _specialOfferPanel = nullptr;
    Engine::Transform* _chestPanel = nullptr;
    Engine::Animator* _chestPanelAnimator = nullptr;
    Engine::Transform* _tapAndHoldButton = nullptr;
    UIChestInfo* _chestInfo1 = nullptr;
    UIChestInfo* _chestInfo2 = nullptr;
    UIChestInfo* _chestInfo3 = nullptr;
    std::vector<FinalChestBoxValue> _finalChestBoxValues;
    Engine::GameObject* _rewardedButton = nullptr;
    Engine::GameObject* _loseItButton = nullptr;
    Engine::Vec4 _earnedColor{0.3f, 0.85f, 0.4f, 1.0f};
    Engine::Vec4 _lostColor{0.5f, 0.5f, 0.5f, 1.0f}; // not used by the flow
    std::vector<Engine::GameObject*> FinalChests;
    std::vector<Engine::Animator*> FinalChestsAnimator;

protected:
    void Awake() override; // adds the "chest" state-dump section
    void OnDestroy() override;

private:
    Engine::Routine UpdateCoroutine();
    void Rewarded();
    Engine::Routine WaitForChestPanelComing();
    void ChestPanelOpen();
    void OpenUIChest(UIChestInfo& chest);
    void SetUIGiftInfo(UIChestInfo& chest, int index);
    void EarnFromUIBoxes(UIChestInfo& chest, const std::vector<ChestOffer>& offers);
    Engine::Routine OpenButtons();
    void CloseButtons();
    Engine::Routine AfterRewardClosePanel();
    void Closing();
    // The gifts of _boxValue, or null (with an error) when the box value has none.
    const std::vector<ChestOffer>* BoxOffers() const;
    // The entry of box value n (1 on) in a list of the chest models or gifts: entry n - 1, and for
    // the generated levels' numbers past the list the entries again in turn.
    static size_t BoxIndex(int boxValue, size_t listSize) { return static_cast<size_t>(boxValue - 1) % listSize; }
    bool AllTaken() const;
    void RegisterDebugCommand();
    void SetChestButtonsInteractable(bool interactable, bool onlyUntaken);

    Engine::Animator* _animator = nullptr;
    GameManager* _gameManager = nullptr;
    RemoteConfigManager* _remoteConfigManager = nullptr;
    AnalyticManager* _analyticManager = nullptr;
    OfferDataSetManager* _offerDataSetManager = nullptr;
    HapticManager* _hapticManager = nullptr;
    UIManager* _uiManager = nullptr;
    UpgradeManager* _upgradeManager = nullptr;
    ADManager* _adManager = nullptr;
    ClaimManager* _claimManager = nullptr;
    float _animTime = 0.0f;
    uint32_t ChestAnimationIndex = 0;
    bool _click = false;
    Engine::Quat _tempCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int _boxValue = 0;
    std::vector<Engine::Vec3> _positions;
    Engine::RoutineHandle _buttonOpenCor;
    UIChestInfo* _selectedChest = nullptr;
    bool _firstPick = false;
    SceneState _sceneState = SceneState::Idle;
    Engine::WaitForSeconds _waitPanel{cPanelDelay};
    Engine::WaitForSeconds _waitButton{cButtonDelay};
    Engine::WaitForSeconds _waitClose{cAllTakenCloseDelay};
};

} // namespace Zalt::Core
