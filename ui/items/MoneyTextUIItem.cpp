#include "ui/items/MoneyTextUIItem.h"

#include "core/loading/LoadingManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISystem.h"
#include "liveops/sound/HapticManager.h"
#include "ui/feel/CoinBurst.h"

#include <charconv>
#include <cmath>

namespace Zalt::Core {

namespace {

// The sort order of the root canvas an object is drawn on.
int CanvasOrder(const Engine::GameObject& object) {
    int order = 0;
    for (const Engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (const auto* canvas = t->GetGameObject().GetComponent<Engine::Canvas>()) order = canvas->sortOrder;
    return order;
}

} // namespace

void MoneyTextUIItem::Write(int money) {
    _shown = money;
    if (!_moneyText) return;
    char digits[16];
    auto* const end = std::to_chars(digits, digits + sizeof digits, money).ptr;
    _moneyText->text.assign(digits, end); // a balance fits the text's own room: no allocation
}

void MoneyTextUIItem::SetText(int money) {
    if (!_set) {
        _set = true;
        _target = _from = money;
        Write(money);
        return;
    }
    if (money == _target) return;
    _target = money;
    _pending = true;
    if (InView()) StartCount();
}

bool MoneyTextUIItem::InView() const {
    if (!GetGameObject().ActiveInHierarchy()) return false;
    for (const Engine::Transform* t = &GetTransform(); t; t = t->Parent())
        if (const auto* group = t->GetGameObject().GetComponent<Engine::FadeGroup>(); group && group->Enabled() &&
                                                                                    group->alpha <= 0.01f)
            return false;
    if (Services(*this).Loading.IsOpen()) return false;
    // Whatever takes a tap on the counter's middle from a canvas drawn above its own (an offer,
    // the shop) covers it.
    if (const auto* rect = GetGameObject().GetComponent<Engine::UIRect>()) {
        const Engine::UIHit hit = GetWorld().UI().Raycast(rect->CanvasRect().Center());
        if (hit.object && CanvasOrder(*hit.object) > CanvasOrder(GetGameObject())) return false;
    }
    return true;
}

void MoneyTextUIItem::StartCount() {
    _pending = false;
    _from = _shown;
    _elapsed = 0.0f;
    if (!_servicesTaken) {
        _servicesTaken = true;
        _burst = GetScene().FindObjectOfType<CoinBurst>();
    }
    if (_target > _shown && _burst && _sinceBurst >= cBurstInterval) {
        // Money coming in: the coins fly from the middle of the screen into this counter first.
        _sinceBurst = 0.0f;
        const Engine::Vec2 canvas = GetWorld().UI().CanvasSize();
        const auto* rect = GetGameObject().GetComponent<Engine::UIRect>();
        const Engine::Vec2 to = rect ? rect->CanvasRect().Center() : canvas * 0.5f;
        _burst->Play({canvas.x * 0.5f, canvas.y * 0.45f}, to);
        _elapsed = -CoinBurst::ArrivalTime();
        _bursting = true;
    }
}

void MoneyTextUIItem::Update() {
    if (!_hapticManager) _hapticManager = &Services(*this).Haptics;
    const float dt = GetWorld().GetClock().DeltaTime();
    _sinceBurst += dt;
    if (_pending) {
        if (!InView()) return;
        StartCount();
    }
    if (_shown == _target) return;
    if (_bursting && !InView()) {
        // The counter left the screen (the level moved on) before its coins landed: they go, and
        // the count waits to be seen, with its coins, where the balance shows next.
        _bursting = false;
        if (_burst) _burst->Stop();
        _sinceBurst = cBurstInterval;
        _pending = true;
        return;
    }
    const float before = _elapsed;
    _elapsed += dt;
    if (before < 0.0f && _elapsed >= 0.0f) {
        _bursting = false;
        // The first coins land: the counter pops, with a light pulse.
        _hapticManager->CallHaptic(HapticTypes::LightImpact);
        Engine::Transform& transform = GetTransform();
        Engine::TweenManager& tweens = GetWorld().Tweens();
        tweens.Kill(&transform);
        transform.SetLocalScale(Engine::Vec3(1.0f));
        tweens.NewSequence()
            .Append(tweens.Scale(transform, Engine::Vec3(1.15f, 1.15f, 1.0f), 0.08f))
            .Append(tweens.Scale(transform, Engine::Vec3(1.0f), 0.2f).SetEase(Engine::Ease::OutBack))
            .SetTarget(&transform, &GetGameObject());
    }
    if (_elapsed < 0.0f) return;
    const float t = _elapsed >= cCountTime ? 1.0f : _elapsed / cCountTime;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    const double value = _from + (static_cast<double>(_target) - _from) * eased;
    Write(t >= 1.0f ? _target : static_cast<int>(std::lround(value)));
}

} // namespace Zalt::Core
