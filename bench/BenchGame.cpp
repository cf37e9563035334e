/*
 * Boots the game headless in a freshly named folder and deletes that folder when the benchmark is
 * done. The result of SetUpWorld is kept in mReady, so callers should check Ready before stepping.
 */
#include "bench/BenchGame.h"

#include "engine/platform/Haptics.h"

#include <random>
#include <string>
#include <system_error>

namespace Bench {
namespace {

class SilentHaptics : public Engine::HapticsBackend {
public:
    void Pulse(Engine::HapticKind) override {}
};

} // namespace

BenchGame::BenchGame(const std::filesystem::path& dataParent) {
    std::random_device device;
    const std::filesystem::path parent = dataParent.empty() ? std::filesystem::temp_directory_path() : dataParent;
    mData = parent / ("weldrun-bench-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(mData);
    mWorld = std::make_unique<Engine::World>(Engine::WorldDesc{mData, {}});
    mWorld->GetHaptics().SetBackend(std::make_unique<SilentHaptics>());
    WeldRun::RunOptions options;
    options.headless = true;
    options.dataDir = mData;
    mReady = WeldRun::SetUpWorld(options, *mWorld, mContext);
}

BenchGame::~BenchGame() {
    // The world goes before the context, and both before their folder is deleted.
    mWorld.reset();
    mContext.reset();
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mData, ignored);
}

} // namespace Bench
