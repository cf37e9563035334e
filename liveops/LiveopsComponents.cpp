#include "core/GameComponents.h"

#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/analytics/FirebaseManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferGenerateManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/offers/OfferSaveSystemManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/offers/SpecialOfferPanel.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/shop/ShopPanel.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/FadeGroup.h"

namespace Zalt {

void RegisterLiveopsComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    registry.Register<ADManager>("ADManager");
    registry.Register<AdjustManager>("AdjustManager");
    registry.Register<AnalyticManager>("AnalyticManager");
    registry.Register<FirebaseManager>("FirebaseManager");
    registry.Register<OfferDataSetManager>("OfferDataSetManager");
    registry.Register<OfferGenerateManager>("OfferGenerateManager");
    registry.Register<OfferManager>("OfferManager");
    registry.Register<OfferSaveSystemManager>("OfferSaveSystemManager");
    registry.Register<SpecialOfferManager>("SpecialOfferManager");
    registry.Register<RemoteConfigManager>("RemoteConfigManager")
        .Field("_isActive", &RemoteDefaults::_isActive)
        .Field("defaultsFile", &RemoteConfigManager::defaultsFile);
    registry.Register<ShopManager>("ShopManager");
    registry.Register<HapticManager>("HapticManager");
    registry.Register<SoundManager>("SoundManager")
        .Field("_weldSuccessAudio", &SoundManager::_weldSuccessAudio)
        .Field("_weldFailAudio", &SoundManager::_weldFailAudio)
        .Field("_singleSuccessAudio", &SoundManager::_singleSuccessAudio)
        .Field("_singleFailAudio", &SoundManager::_singleFailAudio)
        .Field("_depositAudio", &SoundManager::_depositAudio);
    registry.Register<SpecialOfferPanel>("SpecialOfferPanel")
        .Field("_uiItemList", &UIPanel::_uiItemList)
        .Field("_canvasGroup", &UIPanel::_canvasGroup);
    registry.Register<ShopPanel>("ShopPanel")
        .Field("_uiItemList", &UIPanel::_uiItemList)
        .Field("_canvasGroup", &UIPanel::_canvasGroup);
}

} // namespace Zalt
