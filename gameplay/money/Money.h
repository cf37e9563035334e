#pragma once
#include "core/pools/PoolableComponent.h"

namespace Engine {
class AudioSource;
}

namespace Zalt::Core {
class SoundManager;
}

namespace Zalt::InGame {

// A money note on the road or on a gate, kept by InGameMoneyPool.
class Money : public Core::PoolableComponent {
public:
    void Create() override; // takes the sound service

    // Hands the note's own collect sound to the sound service, which plays at most one money
    // sound per tenth of a second however many notes ask.
    void MoneyCollectSound();

    Engine::AudioSource* _audio = nullptr; // editor data: the note's collect sound

private:
    Core::SoundManager* _soundManager = nullptr;
};

} // namespace Zalt::InGame
