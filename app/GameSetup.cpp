/*
 * Builds what a run starts from. SetUpWorld seeds the random pool, then either fills the demo
 * scene and returns, or loads the configuration, sounds and physics layers, registers components
 * and prefabs, and instantiates the main scene. TakeMainServices runs as the check inside that
 * instantiation and hangs the services on the world. Bad physics layers are logged and played
 * through; a scene that cannot be built or settings that cannot be read refuse the start.
 */
#include "app/GameSetup.h"

#include "app/DemoScene.h"
#include "app/ReplayStart.h"
#include "core/GameComponents.h"
#include "core/level/GameManager.h"
#include "core/pools/PoolRandom.h"
#include "core/services/MainServices.h"
#include "core/save/FileManager.h"
#include "engine/World.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AssetStore.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/EngineComponents.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/scene/Scene.h"
#include "publisher/PelinorRemoteConfig.h"

#include <fmt/format.h>

#include <optional>
#include <string>

namespace WeldRun {
namespace {

constexpr const char* cMainSceneKey = "Assets/Scenes/Main.prefab";
constexpr const char* cSoundRecipes = "audio/sounds.json";
constexpr const char* cPhysicsLayers = "settings/PhysicsLayers.json";

// Holds the registry the prefabs are registered in and the services record. The world is handed a
// plain pointer to that record, so this object has to stay at one heap address; moving the
// unique_ptr that owns it does not move it.
class GameRegistry final : public GameContext {
public:
    Engine::ComponentRegistry registry;
    std::optional<Zalt::Core::MainServices> services; // hung on the world as its game record
};

// Fills the record of the main scene's services before any of the scene's objects wakes, or
// names what is missing (the scene is then destroyed unawakened).
std::string TakeMainServices(const Engine::GameObject& scene, Engine::World& world, GameRegistry& game) {
    // FindMainServices puts the name of the service it could not find here. An empty string
    // returned from this function means success; a message makes the instantiation fail.
    std::string missing;
    if (auto found = Zalt::Core::FindMainServices(scene, missing)) {
        game.services.emplace(*found);
        world.SetGameRecord(&*game.services);
        return {};
    }
    std::string unused;
    return fmt::format("{} has no {} service", world.Assets().PathFor(cMainSceneKey, unused).string(), missing);
}

} // namespace

bool SetUpWorld(const RunOptions& options, Engine::World& world, std::unique_ptr<GameContext>& context) {
    // Seeded before the demo branch, so both kinds of world draw from the chosen seed; a negative
    // seed leaves the pool's generator alone.
    if (options.seed >= 0) Zalt::Core::PoolRandom::Seed(static_cast<uint32_t>(options.seed));
    if (options.demo) {
        BuildDemoScene(world);
        return true;
    }
    const auto& dataFolder = world.Desc().dataFolder;
    FileManager::SetFolder(dataFolder);
    Pelinor::RemoteConfig::GetInstance().Load(RemoteConfigFile(options, dataFolder), world.Desc().maxFileBytes,
                                              options.remoteConfig.empty()
                                                  ? Pelinor::RemoteConfig::Origin::DataFolder
                                                  : Pelinor::RemoteConfig::Origin::CommandLine);
    Engine::AudioSynth::AddFromFile(world.Desc().contentFolder / cSoundRecipes, world.Audio());
    // Which layers pair (notes never with notes or the weld surfaces); a bad file pairs everything.
    Engine::LayerTable layers;
    std::string layerError;
    if (Engine::LayerTable::Load(world.Desc().contentFolder / cPhysicsLayers, layers, layerError))
        world.Physics().SetLayerTable(layers);
    else
        Engine::Log::Error("{}; every layer pairs with every other", layerError);

    auto game = std::make_unique<GameRegistry>();
    Engine::RegisterEngineComponents(game->registry);
    Zalt::RegisterGameComponents(game->registry);
    for (const char* folder : {"Scenes", "Levels", "Props"})
        Engine::RegisterPrefabFolder(world.Assets(), folder, game->registry);

    Engine::Template mainScene;
    std::string error;
    if (!world.Assets().LoadTemplate(cMainSceneKey, mainScene, error)) {
        Engine::Log::Error("the main scene cannot be built: {}", error);
        return false;
    }
    // The capture takes the GameRegistry itself, not the unique_ptr of the same name.
    const auto check = [&world, &game = *game](const Engine::GameObject& scene) {
        return TakeMainServices(scene, world, game);
    };
    if (!world.GetScene().Instantiate(mainScene, nullptr, check, error)) {
        Engine::Log::Error("the main scene cannot be built: {}; the game cannot start", error);
        return false;
    }
    const Zalt::Core::GameManager& gameManager = game->services->Game;
    // Handed over before the settings check: the world already points at the record inside, so the
    // caller must own it even when this returns false.
    context = std::move(game);
    // The settings asset holds the save store's defaults: without it the game cannot start.
    if (!gameManager.SettingsRead()) {
        LogSettingsUnreadable(world.Desc().contentFolder / gameManager.settingsFile);
        return false;
    }
    return true;
}

void LogSettingsUnreadable(const std::filesystem::path& file) {
    Engine::Log::Error("the game's settings '{}' are missing or damaged; the game cannot start (reinstall it to mend "
                       "its files)",
                       file.string());
}

} // namespace WeldRun
