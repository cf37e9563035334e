#pragma once
#include "core/pools/PoolableComponent.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <string_view>

namespace Engine {
class AudioSource;
class Collider;
class MeshRenderer;
} // namespace Engine

namespace Zalt::Core {
class HapticManager;
class MoneyManager;
class SoundManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

class InGameCollectMoneyManager;

// A money note on the road or in the carried stack, kept by InGameMoneyPool. Its tag tells where
// it is: "Money" while loose on the road, "MoneyStack" while carried.
class Money : public Core::PoolableComponent {
public:
    static constexpr std::string_view cLooseTag = "Money";
    static constexpr std::string_view cStackTag = "MoneyStack";
    // Physics layers (content/settings/PhysicsLayers.json): loose notes never pair with loose
    // notes, carried ones pull loose ones in.
    static constexpr int cLooseLayer = 8;
    static constexpr int cStackLayer = 9;
    static constexpr float cBoxScale = 0.2f;       // uniform local scale of a note on a box
    static constexpr float cPulseScale = 0.45f;    // uniform local scale at the top of a pulse
    static constexpr float cPulseHalfTime = 0.08f; // seconds up, and again down
    static constexpr Engine::Vec4 cJoinBurstColor{0.3f, 1.0f, 0.35f, 1.0f}; // sparks as a note joins the stack

    // Pool life cycle. Create finds the collider (the first Collider on the note when _collider
    // is not set) and records the note's normal size; the money service registers the note
    // under its collider the first time a contact asks for it.
    void Create() override;
    void Active() override;
    void Inactive() override;

    void SetPosition(const Engine::Vec3& position);
    void SetLocalPosition(const Engine::Vec3& position);
    void SetParent(Engine::Transform* parent);
    void SetScale();   // local scale 0.2 uniform
    void StartScale(); // local scale back to the size at creation
    Engine::Vec3 GetPosition() const;
    // position += clamp(distLerpValue, 0, 1) × (vec − position), world space.
    void Movement(const Engine::Vec3& vec, float distLerpValue);
    void SetTagWithStack();    // "MoneyStack"
    void SetTagWithoutStack(); // "Money"
    bool IsStacked() const;

    // Hands the note's own collect sound to the sound service, which plays at most one money
    // sound per tenth of a second however many notes ask.
    void MoneyCollectSound();
    // Scales to 0.45 and back over 0.08 s each way; does nothing while a pulse runs.
    void PlayMoneyAnimation();
    bool IsPulsing() const;

    Engine::Collider* GetCollider() const { return _collider; }
    float MinClamp() const { return _minClamp; } // the level's initial limits when last activated
    float MaxClamp() const { return _maxClamp; }
    const Engine::Vec3& NormalScale() const { return _tempLocalScale; }

    // Editor data.
    Engine::Collider* _collider = nullptr;         // the note's trigger; the key in the registry
    Engine::MeshRenderer* _meshRenderer = nullptr; // the first MeshRenderer in the note when not set
    Engine::AudioSource* _audio = nullptr;         // the note's collect sound

protected:
    // A carried note that touches a loose one pulls it into the stack; a loose note touched by
    // the character (any collider of it, the money hand's included) joins the stack.
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    // Appends `collected` to the level's stack, tags it, starts the wave, plays `sounding`'s sound.
    void CollectInto(Money& collected, Money& sounding);
    Engine::Routine PulseRoutine();

    Core::MoneyManager* _moneyManager = nullptr;
    Core::HapticManager* _hapticManager = nullptr;
    Core::SoundManager* _soundManager = nullptr;
    Engine::WaitForSeconds _waitForSecond{2.0f};
    Engine::Vec3 _tempLocalScale{1.0f};
    float _minClamp = -3.6f; // metres; the clamp service's initial limits, copied at activation
    float _maxClamp = 3.6f;
    Engine::RoutineHandle _myCoroutine;
};

} // namespace Zalt::InGame
