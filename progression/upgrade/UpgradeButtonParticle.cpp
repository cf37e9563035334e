/*
 * Plays a short burst over an upgrade card and hands the burst back to its pool afterwards.
 * ShowParticleOn moves the burst to the card, punches the card's scale, starts the tweens and then
 * the timed routine that ends in PutToPool. A pooled burst is played more than once, so PlayBurst
 * kills leftover tweens and resets scale, position and colour before it animates. The spark
 * objects are made on the first play and kept as children for later ones.
 */
#include "progression/upgrade/UpgradeButtonParticle.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

#include <cmath>
#include <numbers>

namespace Zalt::Core {
namespace {

constexpr float cSparkDistance = 180.0f; // canvas units the sparks fly out
// The image fade ends last, at 0.15 + 0.5 = 0.65 s, inside the 0.75 s of cShowTime. A longer time
// here needs a longer cShowTime, or the burst goes back to its pool in mid-animation.
constexpr float cSparkTime = 0.5f;       // seconds
constexpr float cSparkSize = 52.0f;
constexpr Engine::Vec4 cSparkColor{1.0f, 0.86f, 0.3f, 1.0f};
constexpr float cPunchScale = 1.12f;

} // namespace

void UpgradeButtonParticle::Start() {
    _upgradeButtonParticlePool = Services(*this).Pools.GetPool<UpgradeButtonParticlePool>();
}

void UpgradeButtonParticle::ShowParticle() { StartRoutine(WaitShowParticle()); }

Engine::Routine UpgradeButtonParticle::WaitShowParticle() {
    co_await _waitShow;
    // Covers a burst shown before Start has taken the pool. If the lookup still yields none, the
    // burst is not returned.
    if (!_upgradeButtonParticlePool) Start();
    if (_upgradeButtonParticlePool) _upgradeButtonParticlePool->PutToPool(this);
}

void UpgradeButtonParticle::ShowParticleOn(Engine::GameObject* card) {
    if (card) {
        if (auto* cardRect = card->GetComponent<Engine::UIRect>()) {
            if (auto* rect = GetGameObject().GetComponent<Engine::UIRect>()) {
                // The burst's layout parent is the whole canvas: its anchors sit at the origin.
                const Engine::Rect onCanvas = cardRect->CanvasRect();
                // With the anchors at the origin and a centred pivot, position is the burst's own
                // centre in canvas coordinates.
                rect->anchorMin = rect->anchorMax = Engine::Vec2(0.0f);
                rect->pivot = Engine::Vec2(0.5f);
                rect->position = onCanvas.Center();
                GetTransform().SetLocalPosition(Engine::Vec3(0.0f));
            }
        }
        Punch(*card);
    }
    PlayBurst();
    ShowParticle();
}

void UpgradeButtonParticle::Punch(Engine::GameObject& card) {
    Engine::Transform& transform = card.GetTransform();
    Engine::TweenManager& tweens = card.GetScene().GetWorld().Tweens();
    // A second purchase can land within the 0.24 s of a punch. Without the kill and the reset to
    // 1, the new punch would start from a half-grown card.
    tweens.Kill(&transform);
    transform.SetLocalScale(Engine::Vec3(1.0f));
    tweens.NewSequence()
        .Append(tweens.Scale(transform, Engine::Vec3(cPunchScale, cPunchScale, 1.0f), 0.08f))
        .Append(tweens.Scale(transform, Engine::Vec3(1.0f), 0.16f).SetEase(Engine::Ease::OutBack))
        .SetTarget(&transform, &card);
}

void UpgradeButtonParticle::BuildSparks() {
    if (_sparksBuilt) return;
    _sparksBuilt = true;
    Engine::Scene& scene = GetScene();
    for (int i = 0; i < cSparkCount; ++i) {
        Engine::GameObject& spark = scene.CreateObject("Spark", &GetTransform());
        auto& rect = spark.AddComponent<Engine::UIRect>();
        rect.size = Engine::Vec2(cSparkSize);
        auto& image = spark.AddComponent<Engine::Image>();
        image.sprite = i % 2 == 0 ? "star" : "circle";
        image.color = cSparkColor;
        image.raycastTarget = false;
        _sparks[static_cast<size_t>(i)] = &spark;
    }
}

void UpgradeButtonParticle::PlayBurst() {
    BuildSparks();
    Engine::TweenManager& tweens = GetWorld().Tweens();
    Engine::Transform& self = GetTransform();
    tweens.Kill(&self);
    self.SetLocalScale(Engine::Vec3(0.4f));
    tweens.Scale(self, Engine::Vec3(1.3f), cSparkTime).SetEase(Engine::Ease::OutBack);
    if (auto* image = GetGameObject().GetComponent<Engine::Image>()) {
        tweens.Kill(image);
        // An earlier play left alpha at 0, so the fade needs a fresh starting value.
        image->color.a = 0.9f;
        tweens.Value(image->color, Engine::Vec4(image->color.r, image->color.g, image->color.b, 0.0f), cSparkTime)
            .SetDelay(0.15f)
            .SetTarget(image, &GetGameObject());
    }
    for (int i = 0; i < cSparkCount; ++i) {
        Engine::GameObject& spark = *_sparks[static_cast<size_t>(i)];
        Engine::Transform& transform = spark.GetTransform();
        tweens.Kill(&transform);
        transform.SetLocalPosition(Engine::Vec3(0.0f));
        transform.SetLocalScale(Engine::Vec3(1.0f));
        // Six sparks sit 60° apart, turned by a quarter step: i = 0 flies at 15°, i = 1 at 75°.
        // Even ones travel 180, odd ones 135, in the burst's local space, which itself grows to
        // 1.3.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.25f) / cSparkCount;
        const float distance = cSparkDistance * (i % 2 == 0 ? 1.0f : 0.75f);
        tweens.MoveLocal(transform, Engine::Vec3(std::cos(angle) * distance, std::sin(angle) * distance, 0.0f),
                         cSparkTime);
        tweens.Scale(transform, Engine::Vec3(0.2f), cSparkTime).SetEase(Engine::Ease::InQuad);
        if (auto* image = spark.GetComponent<Engine::Image>()) {
            tweens.Kill(image);
            image->color = cSparkColor;
            tweens.Value(image->color, Engine::Vec4(cSparkColor.r, cSparkColor.g, cSparkColor.b, 0.0f), cSparkTime)
                .SetEase(Engine::Ease::InQuad)
                .SetTarget(image, &spark);
        }
    }
}

} // namespace Zalt::Core
