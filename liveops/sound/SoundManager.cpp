#include "liveops/sound/SoundManager.h"

namespace Zalt::Core {

Engine::Routine SoundManager::Initialize() {
    co_await _waitForEndOfFrame;
}

void SoundManager::SoundLevelInitialize() {}
void SoundManager::StopAllSounds() {}

} // namespace Zalt::Core
