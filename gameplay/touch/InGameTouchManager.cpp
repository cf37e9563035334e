/*
 * Turns the touches of finger 0 into steering for the character. Update sends each touch by its
 * phase to Down, Set or Up: Down stores the start point, Set passes on the x moved since that
 * point and shifts it along, and Up zeroes the steering. Set and Up do nothing until Initialize
 * has taken the services and the level reports itself ready.
 */
#include "gameplay/touch/InGameTouchManager.h"

#include "core/level/GameManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/feedback/InGameUIManager.h"

namespace Zalt::InGame {

Engine::Routine InGameTouchManager::Initialize() {
    // Update can run during this wait, while the service pointers are still null, which is why it
    // and Ready test them.
    co_await _waitForEndFrame;
    _characterManager = &LevelInPlay().Character;
    _readyToPlay = &LevelInPlay().ReadyToPlay;
    _inGameUiManager = &LevelInPlay().UI;
}

bool InGameTouchManager::Ready() const { return _readyToPlay && _readyToPlay->IsReady && _characterManager; }

void InGameTouchManager::Update() {
    if (_isFirstClick) {
        if (_inGameUiManager) _inGameUiManager->OpenMoneyStackUIForFirstClick();
        _isFirstClick = false;
    }
    for (const Engine::Touch& touch : GetWorld().GetInput().Touches()) {
        // The fingers would share one start point, so a second one would make the steering jump.
        if (touch.fingerId != 0) continue;
        switch (touch.phase) {
        case Engine::TouchPhase::Began:
            Down(touch.position);
            break;
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            Set(touch.position);
            break;
        case Engine::TouchPhase::Ended:
            Up(touch.position);
            break;
        case Engine::TouchPhase::Canceled:
            break; // the last steering value stays
        }
    }
}

void InGameTouchManager::Down(Engine::Vec2 touchPosition) { _startPosition = {touchPosition.x, touchPosition.y, 0.0f}; }

void InGameTouchManager::Set(Engine::Vec2 touchPosition) {
    if (!Ready()) return;
    // In the UI canvas's reference pixels, so the same thumb movement steers the same on every
    // screen size and density.
    const float pixelsPerReference = GetWorld().UI().ScreenScale();
    // With a scale of 2, a finger moving from x 300 to x 320 steers by 20 / 2 = 10.
    _characterManager->SetHorizontalData((touchPosition.x - _startPosition.x) / pixelsPerReference);
    // Shifting the start point makes the next value a step, not the whole drag so far.
    _startPosition = {touchPosition.x, touchPosition.y, 0.0f};
}

void InGameTouchManager::Up(Engine::Vec2 /*touchPosition*/) {
    if (Ready()) _characterManager->SetToZero();
}

} // namespace Zalt::InGame
