/*
 * Binds the names used in content data to the core subsystem's classes. Each Register call gives a
 * class its data name, and the Field calls chained to it pair a data key with a member pointer, so
 * the strings are the contract with the data and can't change without it. Service bases, pool
 * types and a button operation go in by their own routes beside the plain components.
 */
#include "core/GameComponents.h"

#include "core/debug/DebugManager.h"
#include "core/debug/FpsDisplay.h"
#include "core/debug/ProfilerController.h"
#include "core/debug/VostraInfo.h"
#include "ui/framework/ButtonClick.h"
#include "core/level/GameManager.h"
#include "core/level/InGameLoaderManager.h"
#include "core/level/InGameReadyToPlayManager.h"
#include "core/level/InGameSaveSystemManager.h"
#include "core/level/Level.h"
#include "core/loading/LoaderManager.h"
#include "core/loading/LoadingManager.h"
#include "core/pools/PoolComponents.h"
#include "core/pools/PoolManager.h"
#include "core/save/DataManager.h"
#include "core/services/ServiceManager.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Zalt {

void RegisterCoreComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    // Bases get a name and no fields; the concrete services are registered one by one with their
    // own keys.
    registry.RegisterBase<Service>("Service");
    registry.RegisterBase<InGame::InGameService>("InGameService");
    registry.Register<ServiceManager>("ServiceManager");
    registry.Register<LoaderManager>("LoaderManager");
    registry.Register<LoadingManager>("LoadingManager")
        .Field("_canvas", &LoadingManager::_canvas)
        .Field("_loadingText", &LoadingManager::_loadingText);
    registry.Register<DataManager>("DataManager");
    // _openDebugLevel has no key in this list, unlike the other editor members of the class, so
    // data can't set it through this registration.
    registry.Register<DebugManager>("DebugManager")
        .Field("_debugLevelOrIndex", &DebugManager::_debugLevelOrIndex)
        .Field("_debugLevel", &DebugManager::_debugLevel)
        .Field("_debugLevelIndex", &DebugManager::_debugLevelIndex)
        .Field("_guiSkin", &DebugManager::_guiSkin)
        .Field("_profilerController", &DebugManager::_profilerController)
        .Field("_showProfiler", &DebugManager::_showProfiler);
    registry.Register<ProfilerController>("ProfilerController").Field("_text", &ProfilerController::_text);
    // _text may stay unset in the data: FpsDisplay::Awake then takes the first Text it finds among
    // its children.
    registry.Register<FpsDisplay>("FpsDisplay").Field("_text", &FpsDisplay::_text);
    registry.Register<VostraInfo>("VostraInfo");
    // Registering the component doesn't expose its methods to buttons; this second table maps the
    // string in a button's data to the member function.
    ClickMethods::Register<VostraInfo>("ShowInfo", &VostraInfo::ShowInfo);
    registry.Register<PoolManager>("PoolManager");
    RegisterPoolComponents(registry);
    // settingsFile has to be filled in before GameManager::Awake, which joins it to the content
    // folder and loads the general settings from there.
    registry.Register<GameManager>("GameManager")
        .Field("Camera", &GameManager::Camera)
        .Field("WeldBarCamera", &GameManager::WeldBarCamera)
        .Field("settingsFile", &GameManager::settingsFile);

    // Name ends up on screen: GameManager::SetLevel passes it to the level indicator together with
    // the level number.
    registry.Register<InGame::Level>("Level").Field("Name", &InGame::Level::Name);
    registry.Register<InGame::InGameLoaderManager>("InGameLoaderManager");
    registry.Register<InGame::InGameReadyToPlayManager>("InGameReadyToPlayManager")
        .Field("_finalPoint", &InGame::InGameReadyToPlayManager::_finalPoint);
    registry.Register<InGame::InGameSaveSystemManager>("InGameSaveSystemManager")
        .Field("_saveList", &InGame::InGameSaveSystemManager::_saveList);
    registry.Register<InGame::Save>("Save")
        .Field("StringData", &InGame::Save::StringData)
        .Field("IntegerData", &InGame::Save::IntegerData)
        .Field("FloatData", &InGame::Save::FloatData)
        .Field("BooleanData", &InGame::Save::BooleanData)
        .Field("Vector3Data", &InGame::Save::Vector3Data)
        .Field("Vector2Data", &InGame::Save::Vector2Data);
}

} // namespace Zalt
