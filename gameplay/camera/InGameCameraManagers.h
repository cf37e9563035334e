#pragma once
#include "core/level/InGameService.h"
#include "engine/core/Math.h"

#include <string>

namespace Engine {
class Transform;
class VirtualCamera;
} // namespace Engine

namespace Zalt::InGame {

class InGameCharacterManager;
class InGameReadyToPlayManager;

// The rig prefab's parts for the level's camera service (which lives with the other level
// services, outside the prefab). Sits on the rig's root object.
class CameraRigSetup : public Engine::Component {
public:
    Engine::VirtualCamera* _weldCamera = nullptr;
    Engine::VirtualCamera* _shootCamera = nullptr;
    Engine::VirtualCamera* _finalCamera = nullptr;
    Engine::VirtualCamera* _finalWeldCamera = nullptr;
    Engine::Transform* _fourthEndingFinalMiddlePoint = nullptr;
};

// Four virtual cameras on one rig that follows the character in the late step; the phase of the
// run picks the live one by priority (shoot in the money phase, weld while welding, final).
class InGameCameraManagers : public InGameService {
public:
    ZALT_CLASS_NAME(InGameCameraManagers)

    static constexpr int cLive = 10;
    static constexpr int cSecond = 9;
    static constexpr int cThird = 8;

    // Takes the ready-to-play service and the character, records the rig's offset to the
    // character and its Euler angles, then waits for the end of the frame.
    Engine::Routine Initialize() override;

    void OpenShootCamera();                // shoot 10, final 8, final weld 9, weld 9
    void OpenWeldCamera();                 // shoot 9, final 8, final weld 10, weld 10
    void FinalCamera();                    // shoot 9, final 10, final weld 8, weld 8
    void OpenWeldCameraForFourthEnding();  // hides the weld camera, shows the final weld camera
    void OpenFinalCameraForFourthEnding(); // the final camera leaves the rig, to the middle x
    // camera ← (character.x × lerpValue − distance.x, character.y − distance.y,
    // character.z − distance.z), rotation ← character rotation × Euler(euler degrees).
    void CameraMovement(Engine::Transform& camera, const Engine::Vec3& distance, float lerpValue,
                        const Engine::Vec3& euler);

    Engine::VirtualCamera* _weldCamera = nullptr;
    Engine::VirtualCamera* _shootCamera = nullptr;
    Engine::VirtualCamera* _finalCamera = nullptr;
    Engine::VirtualCamera* _finalWeldCamera = nullptr;
    Engine::Transform* _cameraParentTransform = nullptr;
    Engine::Transform* _fourthEndingFinalMiddlePoint = nullptr;

    Engine::Vec3 _weldDistance{0.0f}; // character position − rig position at initialisation
    Engine::Vec3 _shootDistance{0.0f};
    Engine::Vec3 _finalDistance{0.0f};
    Engine::Vec3 _weldRotate{0.0f}; // rig Euler angles at initialisation, degrees
    Engine::Vec3 _shootRotate{0.0f};
    Engine::Vec3 _finalRotate{0.0f};

    // The live camera's name: "ShootCamera", "WeldCamera", "FinalCamera", "FinalWeldCamera", or
    // empty when none of the rig's is live.
    std::string LiveCameraName() const;

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void SetPriorities(int shoot, int final, int finalWeld, int weld);

    InGameReadyToPlayManager* _readyToPlay = nullptr;
    InGameCharacterManager* _characterManager = nullptr;
};

} // namespace Zalt::InGame
