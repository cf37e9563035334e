#pragma once
#include "core/services/Service.h"

namespace Zalt::Core {

class SoundManager : public Service {
public:
    ZALT_CLASS_NAME(SoundManager)

    Engine::Routine Initialize() override;
    void SoundLevelInitialize();
    void StopAllSounds();
    bool _isActive = true; // the player's sound setting
};

} // namespace Zalt::Core
