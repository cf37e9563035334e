#pragma once
#include "core/level/InGameService.h"
#include "engine/anim/NameHash.h"
#include "engine/core/Math.h"
#include "liveops/shop/WeldSkinType.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Animator;
class Collider;
class GameObject;
class Transform;
} // namespace Engine
namespace Zalt::Core {
class RemoteConfigManager;
class ShopManager;
class SoundManager;
class UIManager;
class UpgradeManager;
class WeldBarManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

class Character;
class CharacterAnimator;
class CharacterSetup;
class InGameCameraManagers;
class InGameGateManager;
class InGameReadyToPlayManager;
class InGameShowTextManager;
class InGameUIManager;
class InGameTouchManager;

// Skin family of a welder model (kept by the shop): picks which of the two model lists shows it
// and the animator offset.
using Core::WeldSkinType;

// The character of a run: its state, the steering value written by the touch service, the
// per-frame movement by state, the hand poses and the weld-machine model in the weld hand.
class InGameCharacterManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameCharacterManager)

    enum class CharacterState : int32_t {
        Empty = 0,        // not yet initialised; nothing moves
        Idle = 1,         // money phase
        Weld = 2,         // welding a horizontal surface
        Shoot = 3,        // nothing enters it
        FinishFinal = 4,  // the final is over
        Final = 5,        // welding the final section
        WeldVertical = 6, // welding a vertical surface
        SeparateRoad = 7, // following the waypoints of a split road
    };
    enum class ShootState : int32_t { Directly = 0, Angled = 1, Parabolic = 2 };

    static constexpr float cHandTweenSeconds = 0.8f;
    static constexpr int cMoneyHandForward = 1; // "MoneyHand" value in the money phase
    static constexpr int cMoneyHandCarry = 2;   // "MoneyHand" value while money is carried
    static constexpr uint32_t cMoneyHandParameter = Engine::NameHash("MoneyHand");

    // Takes the services, enters Idle, shows the model of the saved Power level, hides the
    // weld particles, then waits for the end of the frame.
    Engine::Routine Initialize() override;

    // Starts the run once: closes the start-of-level upgrade panel, opens the money phase and
    // raises the touch service's first-click flag. Later calls do nothing.
    void StartCharacter();
    void OpenMoney();
    void OpenWeld(Engine::Collider* col); // col: the weld gate's collider, null for the final
    // Shows one weld-machine model: gunIndex is the saved Power level unless overrideIngame;
    // it is clamped to the last Power entry; rareIndex -1 means gunIndex.
    void OpenWeldMachine(bool overrideIngame, int gunIndex, int rareIndex);
    void EnableOrDisableWeldMachine(Engine::GameObject* gm, bool t);
    void SeparateRoad(const std::vector<Engine::Transform*>& paths);
    void StartFinal();
    bool IsFinal() const { return CharacterStateEnum == CharacterState::Final; }
    void FinishFinal();
    void WithMoney();    // the stack is empty: the money hand forward (on a change only)
    void WithoutMoney(); // the stack is not empty: the carrying pose (on a change only)
    void SetHorizontalData(float horizontal) { _horizontal = horizontal; }
    void SetToZero() { _horizontal = 0.0f; }
    float GetHorizontal() const { return _horizontal; }
    bool IsStart() const { return _startCharacter; }
    Engine::Vec3 GetPosition() const;
    Engine::Quat GetRotation() const;
    Character* GetCharacter() const { return _character; }
    int GetTempIndex() const { return _tempPower; }
    // The shop's skin of a welder model (0-based index); Empty when no model has that index.
    WeldSkinType GetWelderSkinType(int index) const;

    CharacterState CharacterStateEnum = CharacterState::Empty;
    ShootState ShootStateEnum = ShootState::Directly;

    // Editor data, all indexed by weld-machine index; null entries are skipped. Taken from the
    // character's CharacterSetup at initialisation when the level leaves them empty.
    std::vector<Engine::GameObject*> _weldMachineList;
    std::vector<Engine::GameObject*> _weldMachineListParticle;
    std::vector<Engine::GameObject*> _animalWeldMachineList;
    std::vector<Engine::GameObject*> _animalWeldMachineListParticle;
    Engine::GameObject* _weldLightParticle = nullptr;
    CharacterAnimator* _characterAnimator = nullptr;
    Character* _character = nullptr;
    // Pose markers: their local positions are the hands' targets per pose.
    Engine::Transform* _weld_MoneyHand = nullptr;
    Engine::Transform* _weld_WeldHand = nullptr;
    Engine::Transform* _money_MoneyHand = nullptr;
    Engine::Transform* _money_WeldHand = nullptr;
    Engine::Transform* _money_MoneyHandWithMoney = nullptr;
    Engine::Animator* _moneyAnimator = nullptr; // integer parameter "MoneyHand"

    Engine::GameObject* _tempParticle = nullptr; // weld particle of the model shown
    int _tempPower = 0;                          // index of the weld machine shown
    bool _forwardHand = true;                    // the money-phase pose last requested

    static const char* StateName(CharacterState state); // "Idle", "Weld", ...

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void AdoptSetup(const CharacterSetup& setup);
    void SetAnim();
    void HideWeldParticles();

    Core::UpgradeManager* _upgradeManager = nullptr;
    Core::UIManager* _uiManager = nullptr;
    Core::RemoteConfigManager* _remoteConfigManager = nullptr;
    Core::SoundManager* _soundManager = nullptr;
    InGameCameraManagers* _cameraManager = nullptr;
    InGameReadyToPlayManager* _readyToPlay = nullptr;
    InGameTouchManager* _inGameTouchManager = nullptr;
    InGameGateManager* _gateManager = nullptr;
    InGameShowTextManager* _inGameShowTextManager = nullptr;
    InGameUIManager* _inGameUIManager = nullptr;
    Core::WeldBarManager* _weldBarManager = nullptr;
    Core::ShopManager* _shopManager = nullptr;

    float _horizontal = 0.0f; // steering of this frame, reference pixels moved; 0 at rest
    bool _startCharacter = false;
    std::vector<Engine::Transform*> _currentSeparateRate;
};

} // namespace Zalt::InGame
