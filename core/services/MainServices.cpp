#include "core/services/MainServices.h"

#include "core/debug/DebugManager.h"
#include "core/level/GameManager.h"
#include "core/loading/LoaderManager.h"
#include "core/loading/LoadingManager.h"
#include "core/pools/PoolManager.h"
#include "core/save/DataManager.h"
#include "core/services/ServiceManager.h"
#include "core/services/StartUpStep.h"
#include "engine/World.h"
#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/AnalyticManager.h"
#include "liveops/analytics/ControllerFirebase.h"
#include "liveops/analytics/FirebaseManager.h"
#include "liveops/offers/OfferDataSetManager.h"
#include "liveops/offers/OfferGenerateManager.h"
#include "liveops/offers/OfferManager.h"
#include "liveops/offers/OfferSaveSystemManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/remote/RemoteConfigManager.h"
#include "liveops/shop/ShopManager.h"
#include "liveops/sound/HapticManager.h"
#include "liveops/sound/SoundManager.h"
#include "progression/chest/ChestManager.h"
#include "progression/flag/FinalFlagManager.h"
#include "progression/upgrade/UpgradeManager.h"
#include "progression/weldbar/WeldBarManager.h"
#include "progression/win/ClaimManager.h"
#include "publisher/PelinorSdk.h"
#include "publisher/VQAdvertisementManager.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core {

namespace {

// Finds one service in the scene, noting the first that is missing by its class's own name.
template <class T> T* Find(const Engine::GameObject& scene, std::string_view qualifiedName, std::string& missing) {
    T* found = scene.GetComponentInChildren<T>(true);
    if (!found && missing.empty()) {
        const size_t separator = qualifiedName.rfind("::");
        missing = qualifiedName.substr(separator == std::string_view::npos ? 0 : separator + 2);
    }
    return found;
}

} // namespace

std::optional<MainServices> FindMainServices(const Engine::GameObject& scene, std::string& missing) {
    missing.clear();
#define ZALT_FIND_SERVICE(Type, Field) auto* Field = Find<Type>(scene, #Type, missing);
    ZALT_MAIN_SCENE_SERVICES(ZALT_FIND_SERVICE)
#undef ZALT_FIND_SERVICE
    if (!missing.empty()) return std::nullopt;
#define ZALT_SERVICE_REFERENCE(Type, Field) *Field,
    return MainServices{ZALT_MAIN_SCENE_SERVICES(ZALT_SERVICE_REFERENCE)};
#undef ZALT_SERVICE_REFERENCE
}

Engine::Routine StartUpInOrder(const MainServices& services, std::vector<std::string_view>& initialized) {
#define ZALT_START_SERVICE(Type, Field) co_await InitializeStep(services.Field, initialized);
    ZALT_MAIN_SCENE_START_UP(ZALT_START_SERVICE)
#undef ZALT_START_SERVICE
}

const MainServices& Services(const Engine::World& world) {
    const MainServices* services = world.GameRecord<MainServices>();
    ENGINE_ASSERT(services, "the game's code runs only in a world whose main scene is built");
    return *services;
}

const MainServices& Services(const Engine::Component& component) { return Services(component.GetWorld()); }

} // namespace Zalt::Core
