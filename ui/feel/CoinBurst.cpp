/*
 * Keeps a pool of coins made in Awake and sends them through one sequence each: out to a ring, a
 * wait, then into the target point. Play and Stop dereference the pool, so both need Awake to have
 * run. A coin is active only while it flies, and CoinsInFlight counts on that.
 */
#include "ui/feel/CoinBurst.h"

#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "liveops/sound/SoundManager.h"
#include "ui/feel/EffectPieces.h"

#include <cmath>
#include <numbers>

namespace Zalt::Core {
namespace {

constexpr Engine::Vec4 cCoinColor{1.0f, 0.82f, 0.2f, 1.0f};

} // namespace

void CoinBurst::Awake() {
    // Anchored at the canvas's bottom-left corner: a coin's local position is a canvas point.
    const EffectPiece coin{"Coin", "coin", cCoinColor, Engine::Vec2(cCoinSize), Engine::Vec2(0.0f)};
    for (Engine::GameObject*& piece : _coins) piece = &MakeEffectPiece(GetTransform(), coin);
}

int CoinBurst::CoinsInFlight() const { return CountShown(_coins); }

void CoinBurst::Stop() {
    for (Engine::GameObject* coin : _coins) {
        // Killed as well as hidden, so no sequence goes on moving a coin that is off the screen.
        GetWorld().Tweens().Kill(&coin->GetTransform());
        coin->SetActive(false);
    }
}

void CoinBurst::Play(Engine::Vec2 from, Engine::Vec2 to) {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    for (int i = 0; i < cCoinCount; ++i) {
        Engine::GameObject& coin = *_coins[static_cast<size_t>(i)];
        Engine::Transform& transform = coin.GetTransform();
        tweens.Kill(&transform);
        coin.SetActive(true);
        // A ring of coins, every other one farther out, each a little later than the one before.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.3f) / cCoinCount;
        const float reach = i % 2 == 0 ? 190.0f : 120.0f;
        // Coins sit 36 degrees apart, starting at 10.8. From (500, 500), coin 0 spreads to about
        // (687, 536).
        const Engine::Vec3 spread{from.x + std::cos(angle) * reach, from.y + std::sin(angle) * reach, 0.0f};
        // The wait comes after the spread, so all coins burst out together and only their
        // departures are staggered. Coin 0 arrives at 0.64 s, as ArrivalTime says, and coin 9
        // waits 0.315 s and arrives at 0.955 s.
        const float delay = cStagger * static_cast<float>(i);
        transform.SetLocalPosition(Engine::Vec3(from, 0.0f));
        transform.SetLocalScale(Engine::Vec3(0.3f));
        Engine::GameObject* owner = &coin;
        tweens.NewSequence()
            .Append(tweens.MoveLocal(transform, spread, cSpreadTime))
            .Join(tweens.Scale(transform, Engine::Vec3(1.0f), cSpreadTime).SetEase(Engine::Ease::OutBack))
            .AppendInterval(delay)
            .Append(tweens.MoveLocal(transform, Engine::Vec3(to, 0.0f), cFlyTime).SetEase(Engine::Ease::InQuad))
            .Join(tweens.Scale(transform, Engine::Vec3(0.6f), cFlyTime).SetEase(Engine::Ease::InQuad))
            .OnComplete([owner] { owner->SetActive(false); })
            .SetTarget(&transform, owner);
    }
    if (!_soundManager) _soundManager = &Services(*this).Sound;
    _soundManager->PlayEffect(_sound);
}

} // namespace Zalt::Core
