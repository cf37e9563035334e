#pragma once
// A world with a fixed frame time and a private data folder, for engine and game tests.
#include "engine/World.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace TestSupport {

// A fresh folder under the system temp folder, removed when the object dies.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        mPath = std::filesystem::temp_directory_path() /
                ("weldrun-test-" + std::to_string(device()) + "-" + std::to_string(device()));
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float cFrameTime = 1.0f / 60.0f;

    WorldFixture() { mWorld = std::make_unique<Engine::World>(Engine::WorldDesc{mData.Path(), {}}); }

    Engine::World& World() { return *mWorld; }
    Engine::Scene& Scene() { return mWorld->GetScene(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) mWorld->Step(cFrameTime);
    }
    // Throws the world away and makes a new one on the same data folder (a restart).
    void Restart() {
        mWorld.reset();
        mWorld = std::make_unique<Engine::World>(Engine::WorldDesc{mData.Path(), {}});
    }
    const std::filesystem::path& DataPath() const { return mData.Path(); }

private:
    TempFolder mData;
    std::unique_ptr<Engine::World> mWorld;
};

} // namespace TestSupport
