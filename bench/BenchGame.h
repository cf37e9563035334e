#pragma once
// The real game booted headless on a private data folder, for the benchmarks that play it.
#include "app/GameSetup.h"
#include "engine/World.h"

#include <filesystem>
#include <memory>

namespace Bench {

inline constexpr float cGameFrameTime = 1.0f / 60.0f;

class BenchGame {
public:
    // The data folder is a new one inside dataParent (the system's temporary folder when empty);
    // it is removed again with the game. Haptic pulses go nowhere (the default backend logs a line
    // per pulse, which a phone's motor does not).
    explicit BenchGame(const std::filesystem::path& dataParent = {});
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    bool Ready() const { return mReady; }
    Engine::World& GetWorld() { return *mWorld; }
    const std::filesystem::path& DataFolder() const { return mData; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            mWorld->Step(cGameFrameTime);
    }

private:
    std::filesystem::path mData;
    std::unique_ptr<WeldRun::GameContext> mContext;
    std::unique_ptr<Engine::World> mWorld;
    bool mReady = false;
};

} // namespace Bench
