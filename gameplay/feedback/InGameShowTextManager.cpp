/*
 * Picks and animates the reaction text for a weld. A weld result passes through MayShow, which
 * also holds the cooldown, then sets the streak and goes through SetWeldText to TextMovement. The
 * _showWeldText flag closes the gate when a text is chosen, and ShowTextCounter opens it again.
 * Initialize must have run first, because MayShow uses the config and character pointers
 * unchecked.
 */
#include "gameplay/feedback/InGameShowTextManager.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/FeedbackSetup.h"
#include "liveops/remote/RemoteConfigManager.h"

namespace Zalt::InGame {

namespace {
constexpr const char* cStreakTexts[] = {"GOOD", "EXCELLENT", "KEEP GOING!", "PERFECT!"};
constexpr int cStreakTextCount = 4;
} // namespace

Engine::Routine InGameShowTextManager::Initialize() {
    _inGameCharacterManager = &LevelInPlay().Character;
    _remoteConfigManager = &Core::Services(*this).RemoteConfig;
    if (const FeedbackSetup* setup = FindFeedbackSetup(*this)) {
        if (!_goodText) _goodText = setup->_goodText;
        if (!_mediumText) _mediumText = setup->_mediumText;
        if (!_badText) _badText = setup->_badText;
    }
    co_await _waitForEndFrame;
}

// Time runs down only while a text holds the gate. The call that takes it to zero or below leaves
// the gate shut; the next call opens it and refills the full cooldown for the next text.
void InGameShowTextManager::ShowTextCounter() {
    if (_showWeldText && _weldTextTime > 0.0f) {
        _weldTextTime -= GetWorld().GetClock().DeltaTime();
    } else if (_weldTextTime <= 0.0f) {
        _showWeldText = false;
        _weldTextTime = cCooldown;
    }
}

bool InGameShowTextManager::MayShow() const {
    if (!_remoteConfigManager->GetWeldReactionIndicator()) return false;
    if (_showWeldText) return false;
    return !_inGameCharacterManager->IsFinal();
}

void InGameShowTextManager::GoodWeld() {
    if (!MayShow()) return;
    _showWeldText = true;
    // The counter is read before it grows and capped at the last entry: the first good weld reads
    // index 0, the fifth has streak 4 and repeats entry 3. A weld turned away by MayShow neither
    // adds to the streak nor resets it.
    const int streak = _goodWeldCounter++;
    SetWeldText(_goodText, cStreakTexts[streak < cStreakTextCount ? streak : cStreakTextCount - 1]);
}

void InGameShowTextManager::MediumWeld() {
    if (!MayShow()) return;
    _showWeldText = true;
    SetWeldText(_mediumText, "OKAY");
    _goodWeldCounter = 0;
}

void InGameShowTextManager::BadWeld() {
    if (!MayShow()) return;
    _showWeldText = true;
    SetWeldText(_badText, "MISSED");
    _goodWeldCounter = 0;
}

void InGameShowTextManager::OpenSatisfyingText(int i) {
    if (i == 0)
        GoodWeld();
    else if (i == 1)
        MediumWeld();
    else
        BadWeld();
}

void InGameShowTextManager::SetWeldText(Engine::WorldText* weldText, std::string_view s) {
    _lastText.assign(s);
    ++_textsShown;
    // The text is recorded before this check, so LastText and TextsShown stay right in a level
    // without text objects.
    if (!weldText) return;
    weldText->text.assign(s);
    TextMovement(weldText->GetTransform());
}

void InGameShowTextManager::TextMovement(Engine::Transform& t) {
    Engine::GameObject& object = t.GetGameObject();
    object.SetActive(true);
    Engine::TweenManager& tweens = GetWorld().Tweens();
    Engine::Transform* text = &t;
    // Back down at the end: to where the text rests on the character, which may have climbed
    // while it rose.
    const Engine::Vec3 rest = t.LocalPosition();
    // The rise is relative: a text resting at local y 1.5 goes to 3.5.
    tweens.MoveY(t, cRise, cRiseSeconds).SetRelative().SetTarget(text, &object).OnComplete([text, rest] {
        text->SetLocalPosition(rest);
        text->GetGameObject().SetActive(false);
    });
    // Fades out over the second half of the rise, so the text leaves rather than blinks out.
    if (auto* label = object.GetComponent<Engine::WorldText>()) {
        // The previous fade ended at alpha 0, so the text must be made opaque again. The delay and
        // the fade take 0.375 s each, ending together with the 0.75 s rise.
        label->color.a = 1.0f;
        tweens
            .Float([label] { return label->color.a; }, [label](float a) { label->color.a = a; }, 0.0f,
                   cRiseSeconds * 0.5f)
            .SetDelay(cRiseSeconds * 0.5f)
            .SetEase(Engine::Ease::InQuad)
            .SetTarget(label, &object);
    }
}

} // namespace Zalt::InGame
