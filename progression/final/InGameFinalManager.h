#pragma once
#include "core/level/InGameService.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/RoutineWaits.h"

#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace Zalt::Core {
class AnalyticManager;
class FinalFlagManager;
class HapticManager;
class RemoteConfigManager;
class UpgradeManager;
class WeldBarManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

class ClampControllerForFinal;
class FirstFinal;
class InGameCameraManagers;
class InGameCharacterManager;
class InGameUIManager;
class SecondFinal;

// The level's final section. The remote "LevelEnding" picks one of five variants (its scenery,
// its final point and its box group are shown, the rest hidden). Each final weld of the
// character comes here: the variant's scenery reacts, and in variants 0 to 3 the gems welded in
// the run are paid out as money in one of three regimes until the character stops; then the
// level ends (flag, 2 s, win panel). Final boxes hit on the way are saved for the chest.
class InGameFinalManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameFinalManager)

    static constexpr std::string_view ChestBox = "ChestBox"; // int: number of the last final box hit
    static constexpr float cLastFinalWaitSeconds = 2.0f;
    static constexpr float cBoxRise = 20.0f; // box heights (its own up) a hit box flies
    static constexpr float cBoxRiseSeconds = 2.0f;
    static constexpr float cFakeStopOffset = 11.257f; // metres past the final point to the first step
    static constexpr float cFakeStepLength = 4.27f;   // metres between two steps of the fixed stop

    // Which pay-out the final welds run, from the remote switches and this level's number.
    enum class Regime { Trickle, FixedStop, CountDown };

    Engine::Routine Initialize() override;
    // Deactivates the boxes already used in earlier levels: the first "ChestBox" of each group.
    void ReadyToPlay();

    // One final weld: dispatch by variant, then (variants 0 to 3) the pay-out step. In variants
    // 1 to 4 a weld that hit no collider of the variant's kind does nothing at all.
    void FinalUpdate(Engine::Transform& characterTransform, float earnGem, const Engine::RaycastHit& hit);
    // The pay-out step; levelEnd 0, 1 or 2 says which of f (1) and sf (2) is set.
    void NoSwipe(Engine::Transform& characterTransform, float earnGem, const Engine::RaycastHit& hit, int levelEnd,
                 FirstFinal* f, SecondFinal* sf);
    // The first-weld capture alone: takes earnGem while nothing has been captured (0).
    void SetEarGem(float earnGem);
    // Shows the pile, credits the whole captured amount and ends the level. Once the level end
    // has begun it does nothing, so the amount is never credited twice.
    void Stop();
    // The level end: the character stops, the final camera, the buy buttons, the flag; after 2 s
    // the win panel and the level-completed report. Runs once per level; a second start returns.
    Engine::Routine LastFinal();

    // A final box was hit: heavy haptic, it flies 20 × its up over 2 s, its name (a whole
    // number) is saved under "ChestBox". A name that is not a number is logged and not saved.
    void SetBox(Engine::Transform& boxTransform);
    int GetBox() const;
    bool IsBoxTriggered() const { return _boxTriggered; }

    // Split roads: the final's clamps take min and max (metres, world x); FinalStartPosition
    // moves to the world position of finalPosition (a null one leaves it where it is).
    void ChangeClampForFinal(float min, float max);
    void ChangeFinalPosition(const Engine::Transform* finalPosition);

    Regime CurrentRegime() const;
    int Variant() const { return _variant; }
    float EarnGem() const { return _earnGem; }
    float CurrentGem() const { return _currentGem; }
    float AllPercent() const { return _allPercent; }
    bool LastFinalStarted() const { return _lastFinalStarted; }
    Engine::Transform* FinalPoint() const { return _finalPoint; }
    static const char* RegimeName(Regime regime);

    // Editor data.
    Engine::Transform* _zeroFinalPoint = nullptr;
    Engine::Transform* _firstFinalPoint = nullptr;
    Engine::Transform* _secondfinalPoint = nullptr;
    Engine::Transform* _thirdfinalPoint = nullptr; // no variant uses it
    Engine::Transform* _fourthfinalPoint = nullptr;
    Engine::GameObject* BoxGeneral = nullptr;
    Engine::GameObject* BoxFourthEnd = nullptr;
    std::vector<Engine::Transform*> _chestList;          // boxes "1".."N" of BoxGeneral, in order
    std::vector<Engine::Transform*> _chestListFourthEnd; // the same for BoxFourthEnd
    Engine::GameObject* _zeroLevelEnd = nullptr;
    Engine::GameObject* _firstLevelEnd = nullptr;
    Engine::GameObject* _secondLevelEnd = nullptr;
    Engine::GameObject* _thirdLevelEnd = nullptr;
    Engine::GameObject* _fourthLevelEnd = nullptr;
    ::Zalt::InGame::ClampControllerForFinal* ClampControllerForFinal = nullptr;
    Engine::Transform* FinalStartPosition = nullptr;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void SetUpVariant();
    void Capture(float earnGem);
    void OldVersion(Engine::Transform& characterTransform, float earnGem);
    void OldVersionWithoutMoney(Engine::Transform& characterTransform, float earnGem);
    void FixedStop(Engine::Transform& characterTransform, float earnGem, int levelEnd, FirstFinal* f, SecondFinal* sf,
                   int percent, int min, int max);
    float DistanceStep(const Engine::Transform& characterTransform, bool& nearStep) const;
    void SetMoney(int value);
    void BeginLastFinal();

    Engine::Transform* _finalPoint = nullptr;
    Core::UpgradeManager* _upgradeManager = nullptr;
    Core::FinalFlagManager* _finalFlagManager = nullptr;
    InGameCameraManagers* _inGameCameraManager = nullptr;
    InGameUIManager* _inGameUIManager = nullptr;
    InGameCharacterManager* _inGameCharacterManager = nullptr;
    Core::RemoteConfigManager* _remoConfigManager = nullptr;
    Core::WeldBarManager* _weldBarManager = nullptr;
    Core::HapticManager* _hapticManager = nullptr;
    Core::AnalyticManager* _analyticManager = nullptr;

    float _earnGem = 0.0f;
    float _currentGem = 0.0f;
    float _allPercent = 0.0f;
    bool _boxTriggered = false;
    bool _fakeFinal = true;
    bool _lastFinalStarted = false;
    int _variant = -1;
    int _credited = 0;
    Engine::WaitForSeconds _waitLastFinal{cLastFinalWaitSeconds};
};

} // namespace Zalt::InGame
