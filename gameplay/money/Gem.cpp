/*
 * Shows one gem count as a text that rises and fades, then goes back to its pool. Active puts it
 * at the pool's start spot with full alpha, WriteText sets the string and starts the fade and the
 * rise together, and the end of the fade returns the gem. Active has to come before WriteText,
 * because both tweens start from the current alpha and position.
 */
#include "gameplay/money/Gem.h"

#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

#include <cmath>
#include <fmt/format.h>

namespace Zalt::InGame {

namespace {
Core::GemPool* FindGemPool(const Engine::Component& gem) { return Core::Services(gem).Pools.GetPool<Core::GemPool>(); }
} // namespace

void Gem::Create() {
    if (!_canvasGroup) _canvasGroup = GetGameObject().GetComponent<Engine::FadeGroup>();
    if (!_text) _text = GetGameObject().GetComponent<Engine::Text>();
    _stringBuilder.reserve(16);
}

void Gem::Active() {
    // Tweens go first: a rise still running would overwrite the position set below.
    StopTweens();
    Core::GemPool* pool = FindGemPool(*this);
    if (pool && pool->textTransform) {
        auto* rect = GetGameObject().GetComponent<Engine::UIRect>();
        auto* start = pool->textTransform->GetGameObject().GetComponent<Engine::UIRect>();
        // With two rects the canvas position is copied, the same field the rise animates;
        // otherwise the world position is used.
        if (rect && start)
            rect->position = start->position;
        else
            GetTransform().SetPosition(pool->textTransform->Position());
    }
    if (_canvasGroup) _canvasGroup->alpha = 1.0f;
}

void Gem::Inactive() {
    StopTweens(); // the rise outlasts the fade by 0.05 s
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
}

void Gem::StopTweens() {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    if (_canvasGroup) tweens.Kill(_canvasGroup);
    if (auto* rect = GetGameObject().GetComponent<Engine::UIRect>()) tweens.Kill(rect);
}

std::string Gem::Format(float v) {
    // Whole gems, as the gem counter counts them; a weld split below one gem keeps one decimal,
    // so it never reads "+0".
    if (v > 0.0f && v < 0.95f) return fmt::format("+{:.1f}", v);
    // Halves round away from zero, so 2.5 reads "+3"; 0.95 already reads "+1".
    return fmt::format("+{}", static_cast<long long>(std::lround(v)));
}

void Gem::WriteText(float v) {
    _stringBuilder = Format(v);
    if (_text) _text->text = _stringBuilder;
    TextAnimation();
}

void Gem::TextAnimation() {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    if (_canvasGroup)
        tweens.Value(_canvasGroup->alpha, 0.0f, cFadeTime).SetTarget(_canvasGroup, &GetGameObject()).OnComplete([this] {
            if (Core::GemPool* pool = FindGemPool(*this)) pool->PutToPool(this);
        });
    // The end height is fixed here from the current one: a start at y 100 ends at 500.
    if (auto* rect = GetGameObject().GetComponent<Engine::UIRect>())
        tweens
            .Float([rect] { return rect->position.y; }, [rect](float y) { rect->position.y = y; },
                   rect->position.y + cRise, cRiseTime)
            .SetTarget(rect, &GetGameObject());
}

} // namespace Zalt::InGame
