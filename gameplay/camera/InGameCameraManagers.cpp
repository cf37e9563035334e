#include "gameplay/camera/InGameCameraManagers.h"

namespace Zalt::InGame {

Engine::Routine InGameCameraManagers::Initialize() { co_await _waitForEndFrame; }

} // namespace Zalt::InGame
