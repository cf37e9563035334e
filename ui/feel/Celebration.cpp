/*
 * Builds a fixed pool of hidden confetti in Awake and replays it on each Play, together with a pop
 * of the title's scale, a sound and a haptic pulse. Play dereferences the pool, so Awake must have
 * run. Each piece hides itself when its sequence ends, which is what brings ConfettiShown back to
 * zero.
 */
#include "ui/feel/Celebration.h"

#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "ui/feel/EffectPieces.h"

#include <cmath>
#include <numbers>

namespace Zalt::Core {
namespace {

constexpr Engine::Vec4 cColors[] = {
    {1.0f, 0.82f, 0.2f, 1.0f}, {0.3f, 0.85f, 0.4f, 1.0f}, {0.3f, 0.6f, 1.0f, 1.0f},
    {0.95f, 0.35f, 0.45f, 1.0f}, {0.7f, 0.45f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
};
constexpr const char* cSprites[] = {"star", "rounded", "circle"};

} // namespace

void Celebration::Awake() {
    for (int i = 0; i < cConfettiCount; ++i) {
        // Sprite and colour both follow the index, so 18 pieces give six combinations three times
        // each. Piece 4 is "rounded" in colour 4, and that sprite alone gets the tall 26 by 40
        // size.
        const EffectPiece piece{"Confetti", cSprites[i % 3], cColors[i % 6],
                                i % 3 == 1 ? Engine::Vec2(26.0f, 40.0f) : Engine::Vec2(36.0f)};
        _confetti[static_cast<size_t>(i)] = &MakeEffectPiece(GetTransform(), piece);
    }
}

int Celebration::ConfettiShown() const { return CountShown(_confetti); }

void Celebration::Play() {
    Engine::TweenManager& tweens = GetWorld().Tweens();
    Engine::Transform& title = GetTransform();
    tweens.Kill(&title);
    title.SetLocalScale(Engine::Vec3(0.3f, 0.3f, 1.0f));
    tweens.NewSequence()
        .Append(tweens.Scale(title, Engine::Vec3(1.15f, 1.15f, 1.0f), 0.22f).SetEase(Engine::Ease::OutQuad))
        .Append(tweens.Scale(title, Engine::Vec3(1.0f), 0.25f).SetEase(Engine::Ease::OutBack))
        .SetTarget(&title, &GetGameObject());
    for (int i = 0; i < cConfettiCount; ++i) {
        Engine::GameObject& piece = *_confetti[static_cast<size_t>(i)];
        Engine::Transform& transform = piece.GetTransform();
        // Without this, the sequence of an earlier Play would keep pulling on the piece and hide
        // it partway through the new flight.
        tweens.Kill(&transform);
        piece.SetActive(true);
        // A fan upward out of the title, then a fall below it; spacing by index, no randomness.
        const float angle = std::numbers::pi_v<float> * (0.08f + 0.84f * static_cast<float>(i) / (cConfettiCount - 1));
        // The angles run from 0.08 to 0.92 of a half turn, about 14 to 166 degrees, so the sine
        // stays positive and no piece starts downward.
        const float reach = i % 2 == 0 ? 420.0f : 300.0f;
        const Engine::Vec3 top{std::cos(angle) * reach * 1.2f, 40.0f + std::sin(angle) * reach * 0.3f, 0.0f};
        // Piece 0 rises to about (488, 71) and falls to about (586, -489). The index modulo 4
        // spreads the landing depths over 150 units.
        const Engine::Vec3 fall{top.x * 1.2f, top.y - 560.0f - 50.0f * static_cast<float>(i % 4), 0.0f};
        transform.SetLocalPosition(Engine::Vec3(0.0f));
        transform.SetLocalScale(Engine::Vec3(1.0f));
        Engine::GameObject* owner = &piece;
        // The rise takes 0.385 s and the fall 0.715 s. The shrink is inserted at 0.66 s and lasts
        // 0.44 s, so it ends with the fall at 1.1 s.
        tweens.NewSequence()
            .Append(tweens.MoveLocal(transform, top, cTime * 0.35f).SetEase(Engine::Ease::OutQuad))
            .Append(tweens.MoveLocal(transform, fall, cTime * 0.65f).SetEase(Engine::Ease::InQuad))
            .Insert(cTime * 0.6f, tweens.Scale(transform, Engine::Vec3(0.0f), cTime * 0.4f))
            .OnComplete([owner] { owner->SetActive(false); })
            .SetTarget(&transform, owner);
    }
    if (!_soundManager) {
        const MainServices& services = Services(*this);
        _soundManager = &services.Sound;
        _hapticManager = &services.Haptics;
    }
    _soundManager->PlayEffect(_sound);
    _hapticManager->CallHaptic(HapticTypes::Success);
}

} // namespace Zalt::Core
