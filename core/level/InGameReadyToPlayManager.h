#pragma once
#include "core/level/InGameService.h"
#include "engine/core/Math.h"

namespace Engine {
class Transform;
}
namespace Zalt::Core {
class AdjustManager;
class FirebaseManager;
class RemoteConfigManager;
class SoundManager;
class UIManager;
} // namespace Zalt::Core

namespace Zalt::InGame {

// The last step of a level's start-up: prepares panels, offers, economy and sound for the run,
// then declares the level ready (steering, character and camera wait for it).
class InGameReadyToPlayManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameReadyToPlayManager)

    Engine::Routine Initialize() override;
    Engine::Vec3 GetFinalPoint() const;

    bool IsReady = false;
    Engine::Transform* _finalPoint = nullptr; // editor data: where the road's final is

private:
    Core::UIManager* _uiManager = nullptr;
    Core::RemoteConfigManager* _remoteConfigManager = nullptr;
    Core::AdjustManager* _adjustManager = nullptr;
    Core::FirebaseManager* _firebaseManager = nullptr;
    Core::SoundManager* _soundManager = nullptr;
};

} // namespace Zalt::InGame
