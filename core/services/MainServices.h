#pragma once
#include "engine/routine/Routine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Component;
class GameObject;
class World;
} // namespace Engine

namespace Pelinor {
class PelinorSdk;
class VQAdvertisementManager;
} // namespace Pelinor

// Every service of the main scene, each once, as X(class, field of MainServices). The first list
// is the start-up order: LoaderManager runs each one's Initialize to its end before the next
// begins, and later ones rely on earlier ones (the save store is loaded before anything reads a
// saved value, remote configuration before any tunable is read, the user interface before the
// services that look up panels). The second holds what the loader does not start: the registry,
// the loader itself, the offer generator and the publisher's objects.
#define ZALT_MAIN_SCENE_START_UP(X)                                                                          \
    X(LoadingManager, Loading)                                                                               \
    X(DataManager, Data)                                                                                     \
    X(RemoteConfigManager, RemoteConfig)                                                                     \
    X(DebugManager, Debug)                                                                                   \
    X(AnalyticManager, Analytics)                                                                            \
    X(UIManager, UI)                                                                                         \
    X(HapticManager, Haptics)                                                                                \
    X(SoundManager, Sound)                                                                                   \
    X(MoneyManager, Money)                                                                                   \
    X(PoolManager, Pools)                                                                                    \
    X(TutorialManager, Tutorial)                                                                             \
    X(GameManager, Game)                                                                                     \
    X(ClaimManager, Claim)                                                                                   \
    X(SpecialOfferManager, SpecialOffer)                                                                     \
    X(OfferManager, Offers)                                                                                  \
    X(WeldBallManager, WeldBalls)                                                                            \
    X(UpgradeManager, Upgrades)                                                                              \
    X(FinalFlagManager, FinalFlag)                                                                           \
    X(AdjustManager, Adjust)                                                                                 \
    X(ChestManager, Chest)                                                                                   \
    X(WeldBarManager, WeldBar)                                                                               \
    X(FirebaseManager, Firebase)                                                                             \
    X(OfferSaveSystemManager, OfferSaveSystem)                                                               \
    X(OfferDataSetManager, OfferDataSet)                                                                     \
    X(ADManager, Ads)                                                                                        \
    X(ShopManager, Shop)
#define ZALT_MAIN_SCENE_NOT_STARTED(X)                                                                       \
    X(ServiceManager, Registry)                                                                              \
    X(LoaderManager, Loader)                                                                                 \
    X(OfferGenerateManager, OfferGenerate)                                                                   \
    X(ControllerFirebase, FirebaseController)                                                                \
    X(Pelinor::PelinorSdk, Publisher)                                                                        \
    X(Pelinor::VQAdvertisementManager, AdPlayer)
#define ZALT_MAIN_SCENE_SERVICES(X) ZALT_MAIN_SCENE_START_UP(X) ZALT_MAIN_SCENE_NOT_STARTED(X)

namespace Zalt::Core {

#define ZALT_DECLARE_CORE_CLASS(Type, Field) class Type; // NOLINT(bugprone-macro-parentheses): a type name
ZALT_MAIN_SCENE_START_UP(ZALT_DECLARE_CORE_CLASS)
class ServiceManager;
class LoaderManager;
class OfferGenerateManager;
class ControllerFirebase;
#undef ZALT_DECLARE_CORE_CLASS

// The services of the main scene, found once when the scene is built, before any of its objects
// wakes, and held for the whole run. A main scene that lacks one of them does not start, so the
// game's code reaches each service without asking whether it is there.
struct MainServices {
#define ZALT_MAIN_SCENE_FIELD(Type, Field) Type& Field;
    ZALT_MAIN_SCENE_SERVICES(ZALT_MAIN_SCENE_FIELD)
#undef ZALT_MAIN_SCENE_FIELD
};

// The main-scene services on a freshly built scene. When one is missing, returns nothing and
// names the first missing service in `missing`.
std::optional<MainServices> FindMainServices(const Engine::GameObject& scene, std::string& missing);

// Runs the start-up order above, noting each service's class name in `initialized` as its
// routine ends.
Engine::Routine StartUpInOrder(const MainServices& services, std::vector<std::string_view>& initialized);

// The main scene's services in the world the game's code runs in. That code runs only once the
// main scene is built (its record is set before any of its objects wakes); reading it in a world
// without one is a programming error, which stops with a message instead of a null reference.
const MainServices& Services(const Engine::World& world);
const MainServices& Services(const Engine::Component& component);

} // namespace Zalt::Core
