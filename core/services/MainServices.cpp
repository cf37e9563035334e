/*
 * Turns the main scene's service lists into a finder that builds the record, a routine that starts
 * the services, and accessors that fetch the record from a world. The record has to be set on the
 * world before either accessor is called. The service headers are included because the lookups and
 * Initialize calls need complete types.
 */
#include "core/services/MainServices.h"

#include "core/debug/DebugManager.h"
#include "core/level/GameManager.h"
#include "core/loading/LoaderManager.h"
#include "core/loading/LoadingManager.h"
#include "core/pools/PoolManager.h"
#include "core/save/DataManager.h"
#include "core/services/ServiceManager.h"
#include "core/services/ServiceRecord.h"
#include "engine/World.h"
#include "engine/core/Assert.h"
#include "engine/scene/Component.h"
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

std::optional<MainServices> FindMainServices(const Engine::GameObject& scene, std::string& missing) {
    // Looks up the whole list before deciding, so the pointers are dereferenced only when none is
    // null. Names lose their namespace: an absent Pelinor::PelinorSdk is reported as "PelinorSdk".
    ZALT_FIND_RECORD(MainServices, ZALT_MAIN_SCENE_SERVICES);
}

// Expands to one co_await per entry and holds both arguments by reference, so they must outlive
// the routine.
Engine::Routine StartUpInOrder(const MainServices& services, std::vector<std::string_view>& initialized) {
    ZALT_START_UP_IN_ORDER(ZALT_MAIN_SCENE_START_UP)
}

const MainServices& Services(const Engine::World& world) {
    // Null when no record is set, and also when the one set has another type.
    const MainServices* services = world.GameRecord<MainServices>();
    ENGINE_ASSERT(services, "the game's code runs only in a world whose main scene is built");
    return *services;
}

const MainServices& Services(const Engine::Component& component) { return Services(component.GetWorld()); }

} // namespace Zalt::Core
