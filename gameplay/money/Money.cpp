#include "gameplay/money/Money.h"

#include "core/services/ServiceManager.h"
#include "liveops/sound/SoundManager.h"

namespace Zalt::InGame {

void Money::Create() {
    if (Core::ServiceManager* services = Core::ServiceManager::Instance)
        _soundManager = services->GetCoreManager<Core::SoundManager>();
}

void Money::MoneyCollectSound() {
    if (_soundManager && _audio) _soundManager->PlayUpdate(_audio, Core::Sounds::Money);
}

} // namespace Zalt::InGame
