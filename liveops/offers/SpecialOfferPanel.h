#pragma once
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "liveops/ads/IAd.h"
#include "liveops/offers/OfferTypes.h"
#include "liveops/shop/WeldSkinType.h"
#include "ui/framework/UIPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Animator;
class AnimatorController;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Zalt::InGame {
class InGameCharacterManager;
class InGameGateManager;
} // namespace Zalt::InGame

namespace Zalt::Core {

class ADManager;
class AnalyticManager;
class ChestManager;
class GameManager;
struct MainServices;
class OfferDataSetManager;
class ShopManager;
class UIManager;
class UpgradeManager;

// Runs one offer: shows the prize, a video button, and three seconds later a lose-it button.
// A finished video grants the prize, reports it and hands the level on (start upgrade panel,
// start button or chest). One object of this class per offer kind; each Set overwrites the last.
class SpecialOfferPanel : public UIPanel, public IAd {
public:
    static constexpr float cLoseItDelay = 3.0f; // seconds from Set to the lose-it button

    SpecialOfferPanel();

    // Big offers and tool packs (tool packs pass no animation).
    void Set(std::shared_ptr<const Engine::AnimatorController> animation, const std::string& firstSprite,
             const std::string& secondSprite, const std::string& firstText, const std::string& secondText,
             MainOfferType offerType, MiniOfferType firstType, MiniOfferType secondType, float firstValue,
             float secondValue, OfferType myTpye, int levelIndex);
    // Better welders.
    void Set(const std::string& welderSprite, const std::string& welderText, int levelIndex, OfferType myTpye,
             WelderType welderType, int currentWelderIndex);
    // Rare welders.
    void Set(const std::string& welderSprite, const std::string& welderText, int levelIndex, OfferType myTpye,
             WelderType welderType, int currentWelderIndex, WeldSkinType weldSkinType, const std::string& firstSprite,
             const std::string& secondSprite, const std::string& firstText, const std::string& secondText,
             MiniOfferType firstType, MiniOfferType secondType, float firstValue, float secondValue);

    // The pictures' looks, after a Set: the prize picture (none for tool packs and welders), the
    // tints of the prize or welder picture and of the two stat pictures, the prize's caption
    // (empty keeps the caption as it stands).
    void SetPictures(const std::string& prizeSprite, const Engine::Vec4& prizeColor, const Engine::Vec4& firstColor,
                     const Engine::Vec4& secondColor, const std::string& prizeCaption = {});
    // Takes the services the grants and the hand-back use; called once at start-up.
    void TakeServices(const MainServices& services);

    // Buttons.
    void RewardedButtonEvent();
    void RewardedResultTest();
    void LoseItButtonEvent();
    void StartButton();

    void RewardedResult(VQRewardedAdResult result) override;
    void ClosePanel() override;

    // One free step of the stat for every whole k >= 0 below length (2 → 2, 2.5 → 3, 0 → 0).
    void EarnMiniOffer(MiniOfferType miniOfferType, float length);
    void EarnMainOffer();
    void EarnStartWithBetterWelder();
    void EarnRareWelder();
    // declined: the player pressed lose-it rather than watching the video.
    void ClosingEvent(bool startRewardLoseit);

    void Power();
    void Size();
    void WeldRate();
    void Income();
    void Accuracy();
    void TemporaryPower(int i);
    void TemporaryPowerBetter(int i, bool check);

    // Read-only views, for the offer services, tests and the state dump.
    OfferType Moment() const { return _myTpye; }
    MainOfferType Prize() const { return _offerType; }
    int LevelIndex() const { return _levelIndex; }
    WelderType OfferedWelder() const { return _welderType; }
    bool IsShowing() const;
    bool IsLoseItShown() const;
    // The analytics names of this offer: asked for, and finished. Built into kept buffers (valid
    // until the next call of the same function), so naming an offer in play allocates nothing.
    const std::string& RequestEventName() const;
    const std::string& ClaimedEventName() const;

    // Editor data.
    Engine::Animator* Animator = nullptr;
    Engine::Image* FirstMiniOffer = nullptr;
    Engine::Image* SecondMiniOffer = nullptr;
    Engine::Text* FirstMiniOfferText = nullptr;
    Engine::Text* SecondMiniOfferText = nullptr;
    Engine::GameObject* LoseItObject = nullptr;
    Engine::Image* BetterWelderImage = nullptr;
    Engine::Text* OldLevel = nullptr;
    Engine::Text* NewLevel = nullptr;
    Engine::GameObject* StartGameButton = nullptr;
    Engine::Image* MainOfferImage = nullptr; // the prize picture; the animator plays over it
    Engine::Text* MainOfferText = nullptr;   // the prize's caption

protected:
    // An offer belongs to the level it was shown in: it is withdrawn, granting nothing and
    // handing nothing on, when that level goes, or when a start offer's level ends before the
    // offer was answered (both happen only through debug commands).
    void Update() override;

private:
    static constexpr size_t cEventNameRoom = 64;
    mutable std::string _requestName;
    mutable std::string _claimedName;
    Engine::Routine LoseItTimer();
    void Withdraw();
    uint64_t CurrentLevelIndex() const;
    void StartLoseItTimer();
    void SetMiniOffers(const std::string& firstSprite, const std::string& secondSprite, const std::string& firstText,
                       const std::string& secondText);
    void SetWelder(const std::string& welderSprite, int levelIndex, OfferType myTpye, WelderType welderType,
                   int currentWelderIndex);
    void Grant(bool fromVideo);
    void RecordGrant(bool fromVideo);
    InGame::InGameGateManager* Gates() const;
    InGame::InGameCharacterManager* Character() const;

    MainOfferType _offerType = MainOfferType::Empty;
    MiniOfferType _firstMiniOfferType = MiniOfferType::Empty;
    MiniOfferType _secondMiniOfferType = MiniOfferType::Empty;
    float _firstMiniOfferValue = 0.0f;
    float _secondMiniOfferValue = 0.0f;
    OfferType _myTpye = OfferType::Empty;
    int _levelIndex = 0;
    WelderType _welderType = WelderType::Empty;
    int _startWithBetterWelderCount = 0;
    WelderType _rareWelderType = WelderType::Empty;
    WeldSkinType _rareWeldSkinType = WeldSkinType::Empty;
    Engine::RoutineHandle _loseItTimer;
    uint64_t _shownInLevel = 0; // creation index of the level instance of the last Set; 0: none

    ADManager* _adManager = nullptr;
    AnalyticManager* _analyticManager = nullptr;
    ChestManager* _chestManager = nullptr;
    GameManager* _gameManager = nullptr;
    OfferDataSetManager* _offerDataSetManager = nullptr;
    ShopManager* _shopManager = nullptr;
    UIManager* _uiManager = nullptr;
    UpgradeManager* _upgradeManager = nullptr;
};

} // namespace Zalt::Core
