/*
 * Drives the money and gem counters at the character's hands. Initialize resolves the services,
 * fills empty scene references from the prefab and records the gem counter's resting scale and its
 * offset from the weld hand. After that, callers push changes: notes alter a running total kept
 * here, while gem values come from the character or the caller. The two Open...AndClose... methods
 * swap the counters and trails as a pair, so one hand's set replaces the other's.
 */
#include "gameplay/feedback/InGameUIManager.h"
#include "core/services/MainServices.h"
#include "engine/core/NumberCast.h"

#include "core/level/GameManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/FeedbackSetup.h"
#include "gameplay/gates/InGameGateManager.h"
#include "progression/weldbar/WeldBarManager.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Zalt::InGame {

namespace {
// Null is accepted because a level may lack some of the indicator parts.
void Show(Engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
} // namespace

Engine::Routine InGameUIManager::Initialize() {
    _stringBuilder.reserve(16);
    _characterManager = &LevelInPlay().Character;
    _gateManager = &LevelInPlay().Gates;
    _character = _characterManager->GetCharacter();
    _weldBarManager = &Core::Services(*this).WeldBar;
    // Must come before the scale and distance are read, since the counter's transform may come
    // from the prefab setup.
    AdoptSetup();
    if (_weldHandGemUITransform) {
        // Kept now because ChangeWeldCanvasPos later sets the live scale to zero, after which the
        // resting size could no longer be read from the transform.
        _gemCounterScale = _weldHandGemUITransform->LocalScale();
        if (_weldBarManager->GetTempHand())
            _distance = _weldBarManager->GetTempHand()->Position() - _weldHandGemUITransform->Position();
    }
    co_await _waitForEndFrame;
}

void InGameUIManager::AdoptSetup() {
    const FeedbackSetup* setup = FindFeedbackSetup(*this);
    if (!setup) return;
    if (!_moneyHandStackUI) _moneyHandStackUI = setup->_moneyHandStackUI;
    if (!_moneyHandStackText) _moneyHandStackText = setup->_moneyHandStackText;
    if (!_weldHandGemText) _weldHandGemText = setup->_weldHandGemText;
    if (!_weldHandGemUI) _weldHandGemUI = setup->_weldHandGemUI;
    if (!_weldHandGemUITransform) _weldHandGemUITransform = setup->_weldHandGemUITransform;
    if (!_moneyHandTrail) _moneyHandTrail = setup->_moneyHandTrail;
    if (!_weldHandTrail) _weldHandTrail = setup->_weldHandTrail;
    if (_weldCanvas.empty()) _weldCanvas = setup->_weldCanvas;
}

// One buffer is cleared and reused for the counters, which avoids building a new string per
// change.
void InGameUIManager::SetText(Engine::WorldText* text, int value, const char* prefix) {
    _stringBuilder.clear();
    fmt::format_to(std::back_inserter(_stringBuilder), "{}{}", prefix, value);
    if (text) text->text = _stringBuilder;
}

void InGameUIManager::OpenMoneyStackUIForFirstClick() { Show(_moneyHandStackUI, true); }

void InGameUIManager::HandMoneyIndicator(int multiplier) {
    // The total moves by ten per note and is not clamped: three notes in and one out gives 30 - 10
    // = 20, shown as "$20".
    _stackMoney += _moneyIncreaseRatio * multiplier;
    SetText(_moneyHandStackText, _stackMoney, "$");
    PopStackText();
}

void InGameUIManager::PopStackText() {
    if (!_moneyHandStackText) return;
    Engine::WorldText& text = *_moneyHandStackText;
    // Read once, before the first pop enlarges the font. Reading it on each call could catch a pop
    // in progress and make the text grow with every note.
    if (_stackTextSize <= 0.0f) _stackTextSize = text.fontSize;
    Engine::TweenManager& tweens = GetWorld().Tweens();
    // Notes can arrive faster than 0.22 s apart, so the running tween is stopped before the size
    // is set again. A resting size of 10 jumps to 13.5 and eases back to 10.
    tweens.Kill(&text.fontSize);
    text.fontSize = _stackTextSize * cStackPopGrowth;
    tweens.Value(text.fontSize, _stackTextSize, 0.22f)
        .SetEase(Engine::Ease::OutBack)
        .SetTarget(&text.fontSize, &text.GetGameObject());
}

void InGameUIManager::IncreaseEarnGemkUI() {
    const float gems = _character ? _character->GetGem() : 0.0f;
    // The fraction is dropped rather than rounded: 12.9 gems show as 12. Without a character the
    // counter shows 0.
    SetText(_weldHandGemText, Engine::TruncToInt(gems), "");
}

void InGameUIManager::DecreaseEarnGemkUI(float gem) {
    SetText(_weldHandGemText, Engine::TruncToInt(std::max(gem, 0.0f)), "");
}

void InGameUIManager::ChangeWeldCanvasPos() {
    if (_weldHandGemUITransform && !_weldCanvas.empty()) {
        int power = _gateManager ? _gateManager->Power : 0;
        // Power is used directly as an index, so it is brought into range first: with four
        // anchors, level 6 uses index 3 and a negative level uses index 0. A null anchor leaves
        // the counter where it was.
        const int last = static_cast<int>(_weldCanvas.size()) - 1;
        if (power < 0 || power > last) {
            Engine::Log::Error("InGameUIManager: no gem counter anchor for Power level {} (the level has {}); "
                               "using the last",
                               power, _weldCanvas.size());
            power = power < 0 ? 0 : last;
        }
        if (const Engine::Transform* anchor = _weldCanvas[power])
            _weldHandGemUITransform->SetPosition(anchor->Position());
    }
    // The counter is shown after it has been moved, so it does not appear at the old anchor.
    OpenWeldGemAndCloseMoneyStackUI();
    if (_weldHandGemUITransform) {
        Engine::TweenManager& tweens = GetWorld().Tweens();
        tweens.Kill(_weldHandGemUITransform); // a pop still running would end at its own scale
        _weldHandGemUITransform->SetLocalScale(Engine::Vec3(0.0f));
        tweens.Scale(*_weldHandGemUITransform, _gemCounterScale, cCounterPopSeconds)
            .SetTarget(_weldHandGemUITransform, &_weldHandGemUITransform->GetGameObject());
    }
}

void InGameUIManager::OpenMoneyStackUIAndCloseWeldGem() {
    Show(_moneyHandStackUI, true);
    Show(_moneyHandTrail, true);
    Show(_weldHandGemUI, false);
    Show(_weldHandTrail, false);
}

void InGameUIManager::OpenWeldGemAndCloseMoneyStackUI() {
    Show(_weldHandGemUI, true);
    Show(_weldHandTrail, true);
    Show(_moneyHandStackUI, false);
    Show(_moneyHandTrail, false);
}

// Adds the hand-to-counter offset measured in Initialize, so the result is the weld hand's
// position as long as the counter keeps its place relative to the hand. With no counter the base
// is the origin.
Engine::Vec3 InGameUIManager::GetWeldHandGemUI() const {
    return (_weldHandGemUITransform ? _weldHandGemUITransform->Position() : Engine::Vec3(0.0f)) + _distance;
}

} // namespace Zalt::InGame
