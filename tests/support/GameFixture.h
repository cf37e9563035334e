#pragma once
// The real game in a test: the main scene built through the same set-up path as the binary
// (WeldRun::SetUpWorld), a private data folder, and a fixed frame time of 1/60 s.
//
// Files the game reads at start (the stored preferences, remote-config.json, a private copy of
// content/) can be written before Boot(); Restart() is a quit and a new launch on the same folder.
#include "support/WorldFixture.h"

#include "app/GameSetup.h"
#include "app/RunOptions.h"
#include "core/level/GameManager.h"
#include "core/loading/LoaderManager.h"
#include "core/loading/LoadingManager.h"
#include "core/save/DataManager.h"
#include "core/services/ServiceManager.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

inline std::string ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// The files of a folder whose names start with `prefix` (the copies of damaged files, say).
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

class GameFixture : public ::testing::Test {
protected:
    static constexpr float cFrameTime = 1.0f / 60.0f;
    static constexpr int cMaxFrames = 900; // 15 s of game time: far more than any start-up needs

    GameFixture() { Engine::Log::SetConsoleEnabled(false); }
    ~GameFixture() override { Shutdown(); }

    // --- before Boot -------------------------------------------------------------------------
    // Plays from a private copy of content/ that the test may edit (see EditContent). A second
    // call starts again from a fresh copy.
    void UseContentCopy() {
        mContent = mData.Path() / "content-copy";
        std::filesystem::remove_all(mContent);
        std::filesystem::copy(WELDRUN_CONTENT_DIR, mContent, std::filesystem::copy_options::recursive);
    }
    // Rewrites a JSON file of the content copy (path relative to the content folder).
    void EditContent(const std::string& relativePath, const std::function<void(nlohmann::json&)>& edit) {
        ASSERT_FALSE(mContent.empty()) << "call UseContentCopy() first";
        nlohmann::json json = nlohmann::json::parse(ReadTextFile(mContent / relativePath));
        edit(json);
        WriteTextFile(mContent / relativePath, json.dump(1));
    }
    std::filesystem::path ContentPath() const { return mContent.empty() ? WELDRUN_CONTENT_DIR : mContent; }
    // The publisher's remote configuration for the next launch (remote-config.json in the data folder).
    void WriteRemoteConfig(const nlohmann::json& values) { WriteTextFile(DataPath() / "remote-config.json", values.dump()); }
    // The stored preferences as an earlier run would have left them: the save store's text under "Save".
    void WriteStoredSave(const std::string& saveText) {
        WriteTextFile(PreferencesFile(), nlohmann::json{{"Save", saveText}}.dump());
    }

    // --- running -----------------------------------------------------------------------------
    void Boot() {
        ASSERT_FALSE(mWorld) << "already booted";
        mWorld = std::make_unique<Engine::World>(Engine::WorldDesc{mData.Path(), mContent});
        WeldRun::RunOptions options;
        options.headless = true;
        options.dataDir = mData.Path();
        ASSERT_TRUE(WeldRun::SetUpWorld(options, *mWorld, mContext)) << "the main scene could not be built";
    }
    void Shutdown() {
        mWorld.reset();
        mContext.reset(); // after the world: its asset builders use the registry it holds
    }
    // Quits the game and launches it again on the same data folder (and content).
    void Restart() {
        Shutdown();
        Boot();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) mWorld->Step(cFrameTime);
    }
    // Steps until done() holds at the end of a frame; false when it never did within maxFrames.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = cMaxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            if (done()) return true;
        }
        return false;
    }
    // Start-up has run its last routine (the first level has been asked for).
    bool StepUntilStarted() {
        return StepUntil([this] { return Service<Zalt::Core::LoaderManager>()->Finished(); });
    }
    // The current level is ready and the loading screen is down.
    bool StepUntilPlaying() {
        return StepUntil([this] {
            return Game().GetLifecycleState() == Zalt::Core::GameManager::LifecycleState::Playing &&
                   !Service<Zalt::Core::LoadingManager>()->IsOpen();
        });
    }
    bool StartedService(std::string_view name) {
        const auto& done = Service<Zalt::Core::LoaderManager>()->Initialized();
        return std::find(done.begin(), done.end(), name) != done.end();
    }

    // --- access ------------------------------------------------------------------------------
    Engine::World& World() { return *mWorld; }
    Engine::Scene& Scene() { return mWorld->GetScene(); }
    template <class T> T* Service() { return Zalt::Core::ServiceManager::Instance->GetCoreManager<T>(); }
    Zalt::Core::GameManager& Game() { return *Service<Zalt::Core::GameManager>(); }
    Zalt::Core::DataManager& Data() { return *Service<Zalt::Core::DataManager>(); }
    const std::filesystem::path& DataPath() const { return mData.Path(); }
    std::filesystem::path PreferencesFile() const { return mData.Path() / Engine::Preferences::cFileName; }
    // The save store's text as it stands in the stored preferences.
    std::string StoredSave() { return mWorld->Prefs().GetString("Save"); }

private:
    TempFolder mData;
    std::filesystem::path mContent; // empty: the source tree's content/
    std::unique_ptr<WeldRun::GameContext> mContext;
    std::unique_ptr<Engine::World> mWorld;
};

} // namespace TestSupport
