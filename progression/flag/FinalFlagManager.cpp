/*
 * Keeps the best final distance in the save store and stands a flag in the world to mark it.
 * Initialize must finish first, because reading the best goes through _dataManager. FlagInitialize
 * plants the flag from the saved value, and Calculater measures a finished run and replaces that
 * value when beaten. Both look up the current level on each call and show the flag through Play.
 */
#include "progression/flag/FinalFlagManager.h"
#include "core/services/MainServices.h"
#include "engine/core/NumberCast.h"

#include "core/level/GameManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/save/DataManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/WorldText.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/InGameCharacterManager.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <charconv>

namespace Zalt::Core {

void FinalFlagManager::Awake() {
    Service::Awake();
    GetWorld().Dump().AddSection(
        "flag",
        [this] {
            float best = 0.0f;
            try {
                if (_dataManager) best = GetFlagData(); // null until its start-up
            } catch (const InvalidCastError&) {
                // a store without the key: the dump still reports the rest
            }
            const Engine::Vec3 at = _flagTransform ? _flagTransform->Position() : Engine::Vec3(0.0f);
            return nlohmann::json{{"best", best},
                                  {"distance", _distance},
                                  {"shown", _flagTransform && _flagTransform->GetGameObject().ActiveSelf()},
                                  {"position", {at.x, at.y, at.z}},
                                  {"label", _flagText ? _flagText->text : std::string()}};
        },
        this);
}

void FinalFlagManager::OnDestroy() { GetWorld().Dump().RemoveSection("flag", this); }

Engine::Routine FinalFlagManager::Initialize() {
    co_await _waitForEndOfFrame;
    if (_flagTransform) _tempRotate = _flagTransform->Rotation();
    const MainServices& services = Services(*this);
    _gameManager = &services.Game;
    _dataManager = &services.Data;
    // The longest label, "Best\n" with ten digits and " m", takes 17 characters, so rebuilding it
    // never has to allocate again.
    _stringBuilder.reserve(32);
}

void FinalFlagManager::FlagInitialize() {
    const float best = GetFlagData();
    if (!_flagTransform) {
        if (!_missingFlagReported)
            Engine::Log::Error("FinalFlagManager: _flagTransform is not set; the best-distance flag is not shown");
        _missingFlagReported = true;
        return;
    }
    if (best == 0.0f) {
        _flagTransform->GetGameObject().SetActive(false);
        return;
    }
    // The position is reset before the relative move, so repeated calls do not add up. With the
    // final point at z 200 and a best of 37.5, the flag stands at z 239.5.
    _flagTransform->SetPosition(GetFinalPoint());
    _flagTransform->Translate(Engine::Vec3(0.0f, 0.0f, best + cFlagOffset));
    Play();
}

void FinalFlagManager::Calculater() {
    const InGame::Character* character = GetCharacter();
    if (!character) return;
    const Engine::Vec3 characterAt = character->GetPosition();
    const Engine::Vec3 finalPoint = GetFinalPoint();
    // Stored before the comparison, so GetDistance also reports runs that do not beat the best.
    _distance = glm::distance(characterAt, finalPoint);
    if (GetFlagData() >= _distance) return;

    // Uses the character's z, not the measured distance: a character 3 m aside and 4 m ahead
    // scores 5, and the flag goes 6 m past the final point, whereas FlagInitialize would put it at
    // 7.
    if (_flagTransform) _flagTransform->SetPosition({finalPoint.x, finalPoint.y, characterAt.z + cFlagOffset});
    if (_flagText) {
        char digits[16];
        // to_chars writes no terminating zero, so the end pointer marks the length. 123.9 m is
        // shown as 123.
        auto* const end = std::to_chars(digits, digits + sizeof(digits), Engine::TruncToInt(_distance)).ptr;
        _stringBuilder.assign("Best\n");
        _stringBuilder.append(digits, end);
        _stringBuilder.append(" m");
        _flagText->text = _stringBuilder;
    }
    Play();
    SetFlagData(_distance);
    if (_flagTransform) SetFlagPosition(_flagTransform->Position());
}

void FinalFlagManager::Play() {
    if (_flagTransform) {
        // Activation comes before the restart: FlagAnimation builds its tween when the object
        // first becomes active, and until then there is none with this id to replay.
        _flagTransform->GetGameObject().SetActive(true);
        _flagTransform->SetRotation(_tempRotate);
    }
    GetWorld().Tweens().Restart(cFlagAnimId);
}

InGame::Character* FinalFlagManager::GetCharacter() const {
    const InGame::LevelServices* level = Services(*this).Game.Services();
    return level ? level->Character.GetCharacter() : nullptr;
}

Engine::Vec3 FinalFlagManager::GetFinalPoint() const {
    const InGame::LevelServices* level = Services(*this).Game.Services();
    return level ? level->ReadyToPlay.GetFinalPoint() : Engine::Vec3(0.0f);
}

float FinalFlagManager::GetFlagData() const { return _dataManager->GetValue<float>(Flag); }

void FinalFlagManager::SetFlagData(float value) { _dataManager->SetValue<float>(Flag, value); }

// FlagInitialize does not read this position back; it works from the saved distance and the
// current level's final point.
void FinalFlagManager::SetFlagPosition(const Engine::Vec3& value) {
    _dataManager->SetValue<Engine::Vec3>(FlagPosition, value);
}

Engine::Vec3 FinalFlagManager::GetFlagPositionData() const {
    return _dataManager->GetValue<Engine::Vec3>(FlagPosition);
}

} // namespace Zalt::Core
