/*
 * Makes the live-operations components known to the engine's component registry, so that prefab
 * data can name them and fill their fields. A single function does the work: a Register call ties
 * a string to a class, and the Field calls chained to it tie a data name to a member. Offers and
 * shop are handed to their own registration functions, which add to the same registry.
 */
#include "core/GameComponents.h"

#include "ui/framework/PanelRegistration.h"

#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/analytics/FirebaseManager.h"
#include "liveops/offers/OfferComponents.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/shop/ShopComponents.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "liveops/ads/BannerCanvas.h"
#include "liveops/analytics/ControllerFirebase.h"
#include "publisher/PelinorSdk.h"
#include "publisher/VQAdvertisementManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/FadeGroup.h"

namespace Zalt {

// The strings are the names that data uses. A class or member can be renamed in code without
// touching the data as long as its string stays the same; changing a string breaks the data that
// mentions it.
void RegisterLiveopsComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    registry.Register<ADManager>("ADManager");
    registry.Register<AdjustManager>("AdjustManager");
    registry.Register<AnalyticManager>("AnalyticManager");
    registry.Register<FirebaseManager>("FirebaseManager");
    RegisterOfferComponents(registry);
    registry.Register<RemoteConfigManager>("RemoteConfigManager")
        .Field("_isActive", &RemoteDefaults::_isActive)
        .Field("defaultsFile", &RemoteConfigManager::defaultsFile);
    RegisterShopComponents(registry);
    registry.Register<HapticManager>("HapticManager");
    registry.Register<SoundManager>("SoundManager")
        .Field("_weldSuccessAudio", &SoundManager::_weldSuccessAudio)
        .Field("_weldFailAudio", &SoundManager::_weldFailAudio)
        .Field("_singleSuccessAudio", &SoundManager::_singleSuccessAudio)
        .Field("_singleFailAudio", &SoundManager::_singleFailAudio)
        .Field("_depositAudio", &SoundManager::_depositAudio);
    registry.Register<ControllerFirebase>("ControllerFirebase");
    // _rectTransform and _banner may stay unset, because BannerCanvas tests both for null before
    // use. Without the rectangle it still reserves the band at the bottom of the screen.
    registry.Register<BannerCanvas>("BannerCanvas")
        .Field("_rectTransform", &BannerCanvas::_rectTransform)
        .Field("_banner", &BannerCanvas::_banner)
        .Field("_whiteArea", &BannerCanvas::_whiteArea);
    registry.Register<Pelinor::PelinorSdk>("PelinorSdk").Field("settingsFile", &Pelinor::PelinorSdk::settingsFile);
    // ADManager drives this component through the services, so the overlay, close button and
    // banner members are bound here and not on ADManager.
    registry.Register<Pelinor::VQAdvertisementManager>("VQAdvertisementManager")
        .Field("overlay", &Pelinor::VQAdvertisementManager::overlay)
        .Field("title", &Pelinor::VQAdvertisementManager::title)
        .Field("countdown", &Pelinor::VQAdvertisementManager::countdown)
        .Field("closeButton", &Pelinor::VQAdvertisementManager::closeButton)
        .Field("closeLabel", &Pelinor::VQAdvertisementManager::closeLabel)
        .Field("bannerView", &Pelinor::VQAdvertisementManager::bannerView)
        .Field("bannerRect", &Pelinor::VQAdvertisementManager::bannerRect)
        .Field("bannerLabel", &Pelinor::VQAdvertisementManager::bannerLabel);
}

} // namespace Zalt
