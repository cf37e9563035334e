/*
 * Carries a note from the pool to the stack and back. The tag is the note's state: OnTriggerEnter
 * reads it to decide who collects whom, and CollectInto changes it along with the stack, the
 * indicator and the feedback. Once carried, the note is moved by the stack through Movement and
 * pulsed by its wave. Create has to run before the rest, since it records the normal scale and
 * fetches the services used on contact.
 */
#include "gameplay/money/Money.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/feedback/WorldBurst.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/road/InGameClampManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"

#include <algorithm>
#include <string>

namespace Zalt::InGame {

void Money::Create() {
    if (!_collider) _collider = GetGameObject().GetComponent<Engine::Collider>();
    if (!_meshRenderer) _meshRenderer = GetGameObject().GetComponentInChildren<Engine::MeshRenderer>(true);
    // Taken before a box or a pulse changes the scale; StartScale, both pool resets and the end of
    // a pulse all return to this value.
    _tempLocalScale = GetTransform().LocalScale();
    const Core::MainServices& services = Core::Services(*this);
    _moneyManager = &services.Money;
    _hapticManager = &services.Haptics;
    _soundManager = &services.Sound;
}

void Money::Active() {
    if (_meshRenderer) _meshRenderer->visible = true;
    // The kill comes before the scale is set, or a running pulse would write over it.
    GetWorld().Tweens().Kill(&GetTransform());
    GetTransform().SetLocalScale(_tempLocalScale);
    SetTagWithoutStack();
    // With no level in play the limits keep their last values, at first -3.6 and 3.6.
    if (const LevelServices* level = Core::Services(*this).Game.Services()) {
        _minClamp = level->Clamps._initClampValMin;
        _maxClamp = level->Clamps._initClampValMax;
    }
}

void Money::Inactive() {
    if (_meshRenderer) _meshRenderer->visible = true;
    GetWorld().Tweens().Kill(&GetTransform());
    GetTransform().SetLocalScale(_tempLocalScale);
}

void Money::SetPosition(const Engine::Vec3& position) { GetTransform().SetPosition(position); }
void Money::SetLocalPosition(const Engine::Vec3& position) { GetTransform().SetLocalPosition(position); }
void Money::SetParent(Engine::Transform* parent) { GetTransform().SetParent(parent, true); }
void Money::SetScale() { GetTransform().SetLocalScale(Engine::Vec3(cBoxScale)); }
void Money::StartScale() { GetTransform().SetLocalScale(_tempLocalScale); }
Engine::Vec3 Money::GetPosition() const { return GetTransform().Position(); }

void Money::Movement(const Engine::Vec3& vec, float distLerpValue) {
    // The upper bound keeps a long frame from overshooting: a factor of 1.5 becomes 1 and lands on
    // vec. With 0.1, a note at z 0 aiming for z 10 moves to z 1.
    const float f = std::clamp(distLerpValue, 0.0f, 1.0f);
    const Engine::Vec3 position = GetTransform().Position();
    GetTransform().SetPosition(position + f * (vec - position));
}

void Money::SetTagWithStack() {
    // Tag and layer change together, because the contact code reads the tag while physics pairs
    // objects by layer.
    GetGameObject().SetTag(std::string(cStackTag));
    GetGameObject().SetLayer(cStackLayer);
}
void Money::SetTagWithoutStack() {
    GetGameObject().SetTag(std::string(cLooseTag));
    GetGameObject().SetLayer(cLooseLayer);
}
bool Money::IsStacked() const { return GetGameObject().CompareTag(cStackTag); }

void Money::MoneyCollectSound() {
    if (_audio) _soundManager->PlayUpdate(_audio, Core::Sounds::Money);
}

bool Money::IsPulsing() const { return GetWorld().Routines().IsRunning(_myCoroutine); }

void Money::PlayMoneyAnimation() {
    // Waves can overlap when notes are collected in quick succession; a note still pulsing drops
    // the new request instead of starting a second scale tween.
    if (IsPulsing() || !GetGameObject().ActiveInHierarchy()) return;
    _myCoroutine = StartRoutine(PulseRoutine());
}

// A pulse lasts 0.16 s and the wave moves on every 0.03 s, so about five notes are in motion at
// once. It ends at the recorded scale, whatever scale it began from.
Engine::Routine Money::PulseRoutine() {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    co_await tweens.Scale(GetTransform(), Engine::Vec3(cPulseScale), cPulseHalfTime);
    co_await tweens.Scale(GetTransform(), _tempLocalScale, cPulseHalfTime);
    _myCoroutine = {};
}

void Money::OnTriggerEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.GetGameObject();
    // This note's own tag picks the branch. Two carried notes fit neither one, so their contact
    // does nothing.
    if (IsStacked() && object.CompareTag(cLooseTag)) {
        // The chain: a carried note pulls a loose one in.
        if (Money* loose = _moneyManager->GetMoney(&other)) CollectInto(*loose, *this);
    } else if (!IsStacked() && object.GetComponentInParent<Character>()) {
        // The character's hand. Whichever side of the contact runs first collects; the note is
        // then tagged "MoneyStack" and the other side leaves it alone.
        CollectInto(*this, *this);
    }
}

void Money::CollectInto(Money& collected, Money& sounding) {
    const LevelServices* level = Core::Services(*this).Game.Services();
    // Without a level nothing has changed yet, so the note simply stays loose.
    if (!level) return;
    InGameCollectMoneyManager& stack = level->CollectMoney;
    // The note has to be in the list before the wave starts: the wave runs from the last index
    // down, so the newcomer pulses first.
    stack.Add(&collected);
    collected.SetTagWithStack();
    // Hosted by the stack service, which lives with the level it walks through.
    stack.StartRoutine(stack.WaveMoneyStackCor());
    level->UI.IncreaseHandMoneyIndicator();
    if (WorldBurst* bursts = WorldBurst::Find(GetScene())) {
        // Where the note lands: on the carried stack in the money hand.
        const Character* character = level->Character.GetCharacter();
        // Without a character the sparks appear at the collected note itself.
        bursts->Play(character ? character->GetStackPosition() : collected.GetPosition(), cJoinBurstColor);
    }
    // In a chain pickup this is the carried note that made the contact; when the character touches
    // a note, it is the collected note itself.
    sounding.MoneyCollectSound();
    _hapticManager->CallHaptic(Core::HapticTypes::MediumImpact);
}

} // namespace Zalt::InGame
