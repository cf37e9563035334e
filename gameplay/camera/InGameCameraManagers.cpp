/*
 * Keeps a camera rig at a fixed offset from the character and chooses the live camera by rewriting
 * priorities. Initialize must run first: it finds the rig and records the offset and angles that
 * LateUpdate reapplies once the run is ready and the character has started. The Open methods and
 * FinalCamera only change priorities, enabled flags or the final camera's parent, so they work
 * independently of the following.
 */
#include "gameplay/camera/InGameCameraManagers.h"

#include "core/level/GameManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "engine/World.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/character/InGameCharacterManager.h"

#include <nlohmann/json.hpp>

namespace Zalt::InGame {

void InGameCameraManagers::OnAwake() {
    // The callback captures this and reads the state when it is called, so OnDestroy has to remove
    // the section before the object goes away.
    GetWorld().Dump().AddSection(
        "camera",
        [this] {
            const Engine::Vec3 rig = _cameraParentTransform ? _cameraParentTransform->Position() : Engine::Vec3(0.0f);
            return nlohmann::json{{"live", LiveCameraName()}, {"rig", {rig.x, rig.y, rig.z}}};
        },
        this);
}

void InGameCameraManagers::OnDestroy() { GetWorld().Dump().RemoveSection("camera", this); }

std::string InGameCameraManagers::LiveCameraName() const {
    const Engine::VirtualCamera* live = GetWorld().Cameras().LiveCamera();
    // Compares pointers, so a live camera from outside the rig yields an empty name.
    for (const Engine::VirtualCamera* camera : {_shootCamera, _weldCamera, _finalCamera, _finalWeldCamera})
        if (camera && camera == live) return camera->GetGameObject().Name();
    return {};
}

Engine::Routine InGameCameraManagers::Initialize() {
    _readyToPlay = &LevelInPlay().ReadyToPlay;
    _characterManager = &LevelInPlay().Character;
    // A rig transform that is already set skips the search; otherwise only empty camera slots are
    // filled, so references set earlier win.
    if (!_cameraParentTransform) {
        if (auto* setup = GetTransform().Root().GetGameObject().GetComponentInChildren<CameraRigSetup>(true)) {
            _cameraParentTransform = &setup->GetTransform();
            if (!_weldCamera) _weldCamera = setup->_weldCamera;
            if (!_shootCamera) _shootCamera = setup->_shootCamera;
            if (!_finalCamera) _finalCamera = setup->_finalCamera;
            if (!_finalWeldCamera) _finalWeldCamera = setup->_finalWeldCamera;
            if (!_fourthEndingFinalMiddlePoint) _fourthEndingFinalMiddlePoint = setup->_fourthEndingFinalMiddlePoint;
        }
    }
    if (_cameraParentTransform && _characterManager) {
        // With the character at (0, 1, 5) and the rig at (0, 4, -3) this is (0, -3, 8);
        // subtracting it from the character's position later gives the rig's place back.
        _weldDistance = _characterManager->GetPosition() - _cameraParentTransform->Position();
        _weldRotate = _cameraParentTransform->EulerAngles();
    } else {
        Engine::Log::Error("InGameCameraManagers: the level has no CameraRig");
    }
    co_await _waitForEndFrame;
}

void InGameCameraManagers::LateUpdate() {
    if (!_readyToPlay || !_readyToPlay->IsReady || !_characterManager || !_characterManager->IsStart()) return;
    if (_cameraParentTransform) CameraMovement(*_cameraParentTransform, _weldDistance, 1.0f, _weldRotate);
}

void InGameCameraManagers::CameraMovement(Engine::Transform& camera, const Engine::Vec3& distance, float lerpValue,
                                          const Engine::Vec3& euler) {
    const Engine::Vec3 character = _characterManager->GetPosition();
    // The offset is applied along world axes and is not turned with the character; only the rig's
    // orientation follows the character's rotation.
    camera.SetPosition({character.x * lerpValue - distance.x, character.y - distance.y, character.z - distance.z});
    camera.SetRotation(_characterManager->GetRotation() * Engine::Euler(euler));
}

// Cameras that are missing are skipped, so a rig with fewer than four still switches.
void InGameCameraManagers::SetPriorities(int shoot, int final, int finalWeld, int weld) {
    if (_shootCamera) _shootCamera->priority = shoot;
    if (_finalCamera) _finalCamera->priority = final;
    if (_finalWeldCamera) _finalWeldCamera->priority = finalWeld;
    if (_weldCamera) _weldCamera->priority = weld;
}

void InGameCameraManagers::OpenShootCamera() { SetPriorities(cLive, cThird, cSecond, cSecond); }
// Weld and final weld get equal priority in all three switches; which of the two shows is settled
// by enabling one and disabling the other.
void InGameCameraManagers::OpenWeldCamera() { SetPriorities(cSecond, cThird, cLive, cLive); }
void InGameCameraManagers::FinalCamera() { SetPriorities(cSecond, cLive, cThird, cThird); }

void InGameCameraManagers::OpenWeldCameraForFourthEnding() {
    // Cameras are switched by their component, so a reference to the hidden one stays valid.
    if (_weldCamera) _weldCamera->SetEnabled(false);
    if (_finalWeldCamera) _finalWeldCamera->SetEnabled(true);
}

void InGameCameraManagers::OpenFinalCameraForFourthEnding() {
    if (!_finalCamera) return;
    Engine::Transform& camera = _finalCamera->GetTransform();
    Engine::Transform* rigParent = _cameraParentTransform ? _cameraParentTransform->Parent() : camera.Parent();
    // Moved up beside the rig, the camera is no longer carried along by LateUpdate.
    camera.SetParent(rigParent, true);
    if (_fourthEndingFinalMiddlePoint) {
        // Only x is replaced; height and depth stay as they were.
        Engine::Vec3 position = camera.Position();
        position.x = _fourthEndingFinalMiddlePoint->Position().x;
        camera.SetPosition(position);
    }
}

} // namespace Zalt::InGame
