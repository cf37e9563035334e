// The record of the main scene's services: filled when the scene is built, before anything in it
// wakes; a main scene without one of its services stops the start with a message naming the
// service and the scene file (never a crash).
#include "support/GameFixture.h"

#include "app/GameSetup.h"
#include "app/RunOptions.h"
#include "core/services/MainServices.h"
#include "core/services/ServiceManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"

// The classes the record holds, for the lookups below.
#include "core/debug/DebugManager.h"
#include "core/pools/PoolManager.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/tutorial/TutorialManager.h"
#include "gameplay/weld/WeldBallManager.h"
#include "liveops/ads/ADManager.h"
#include "liveops/analytics/AdjustManager.h"
#include "liveops/analytics/AnalyticManager.h"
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
#include "ui/framework/UIManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace Zalt::Core;

// Every service of the record, by the name its class goes by in the content files.
std::vector<std::string> RecordServiceNames() {
    std::vector<std::string> names;
    const auto add = [&names](const std::string& qualified) {
        const size_t separator = qualified.rfind("::");
        names.push_back(separator == std::string::npos ? qualified : qualified.substr(separator + 2));
    };
#define ZALT_TEST_NAME(Type, Field) add(#Type);
    ZALT_MAIN_SCENE_SERVICES(ZALT_TEST_NAME)
#undef ZALT_TEST_NAME
    return names;
}

// Removes every component of the given type from an object and its children; true if it found one.
bool RemoveComponent(json& object, const std::string& type) {
    bool removed = false;
    if (object.contains("components")) {
        json& components = object["components"];
        for (auto it = components.begin(); it != components.end();) {
            if (it->value("type", "") == type) {
                it = components.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
    }
    if (object.contains("children"))
        for (json& child : object["children"]) removed = RemoveComponent(child, type) || removed;
    return removed;
}

class MainServicesTest : public TestSupport::GameFixture {};

TEST_F(MainServicesTest, TheRecordHoldsTheServicesTheRegistryFindsBeforeTheFirstFrame) {
    Boot();
    const MainServices& services = Services(World());
    // Before any frame: the record was filled when the scene was built, as the registry was.
    const auto same = [this](auto* recorded, const char* name) {
        using T = std::remove_pointer_t<decltype(recorded)>;
        if constexpr (requires { T::StaticClassName(); }) {
            EXPECT_EQ(Service<T>(), recorded) << name;
        }
    };
#define ZALT_TEST_SAME(Type, Field) same(&services.Field, #Type);
    ZALT_MAIN_SCENE_SERVICES(ZALT_TEST_SAME)
#undef ZALT_TEST_SAME
    EXPECT_EQ(&services.Registry, ServiceManager::Instance);
    ASSERT_TRUE(StepUntilPlaying());
    EXPECT_EQ(&Services(World()), &services) << "one record for the whole run";
}

TEST(MainServicesRemovalTest, AMainSceneWithoutAnyOneOfItsServicesStopsTheStartNamingItAndTheSceneFile) {
    Engine::Log::SetConsoleEnabled(false);
    TestSupport::TempFolder work;
    const fs::path content = work.Path() / "content";
    fs::copy(WELDRUN_CONTENT_DIR, content, fs::copy_options::recursive);
    // The files the main scene is built from: the scene and the prefabs it places.
    std::vector<fs::path> files{content / "scenes/Main.json"};
    for (const auto& entry : fs::directory_iterator(content / "props")) files.push_back(entry.path());

    for (const std::string& service : RecordServiceNames()) {
        SCOPED_TRACE(service);
        std::vector<std::pair<fs::path, std::string>> originals;
        for (const fs::path& file : files) {
            const std::string text = TestSupport::ReadTextFile(file);
            json scene = json::parse(text);
            if (!RemoveComponent(scene, service)) continue;
            originals.emplace_back(file, text);
            TestSupport::WriteTextFile(file, scene.dump());
        }
        ASSERT_FALSE(originals.empty()) << "no content file holds a " << service;

        Engine::Log::Capture log;
        {
            std::unique_ptr<WeldRun::GameContext> context; // outlives the world
            Engine::World world(Engine::WorldDesc{work.Path() / ("data-" + service), content});
            WeldRun::RunOptions options;
            options.headless = true;
            EXPECT_FALSE(WeldRun::SetUpWorld(options, world, context));
            EXPECT_EQ(world.GameRecord<MainServices>(), nullptr);
        }
        // The record names what is missing; a service another object of the scene points at is
        // already named by the scene reader, at the field that points at it.
        const std::string start = "the main scene cannot be built: " + (content / "scenes/Main.json").string();
        bool named = false;
        for (const Engine::Log::Line& line : log.Lines())
            named = named || (line.level == Engine::Log::Level::Error && line.text.rfind(start, 0) == 0 &&
                              (line.text.find(" has no " + service + " service") != std::string::npos ||
                               line.text.find("' has no " + service + " component") != std::string::npos));
        EXPECT_TRUE(named) << "no error line starts with '" << start << "' and names " << service;
        for (const auto& [file, text] : originals) TestSupport::WriteTextFile(file, text);
    }
}

} // namespace
