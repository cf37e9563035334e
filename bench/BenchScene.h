#pragma once
// A world filled with a steady load of tweens, routines and moving trigger colliders, on a
// private temporary data folder. Everything keeps running for ever, so any number of frames
// can be stepped and the load stays the same.
#include "bench/BenchComponents.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {
class World;
}

namespace Bench {

struct BenchLoad {
    int tweens = 0;    // endless looping tweens: 40 % world moves, 30 % scales, 30 % float values
    int routines = 0;  // endless routines, a third each waiting for the next frame, seconds
                       // (0.05 to 0.5 s) and the end of the frame; four per host object
    int colliders = 0; // trigger colliders (boxes and spheres) on a grid, each moved every frame
                       // on a small circle so neighbours keep touching and parting; every 4th
                       // has a kinematic Rigidbody, every 50th a TriggerReceiver as well
    int churn = 0;     // short routines and short tweens started every frame (see Spawner)
};

class BenchScene {
public:
    static constexpr float cFrameTime = 1.0f / 60.0f; // seconds

    explicit BenchScene(const BenchLoad& load);
    ~BenchScene();
    BenchScene(const BenchScene&) = delete;
    BenchScene& operator=(const BenchScene&) = delete;

    Engine::World& GetWorld() { return *mWorld; }
    const BenchStats& Stats() const { return mStats; }
    void Step(int frames = 1);

private:
    void AddTweens(int count);
    void AddRoutines(int count);
    void AddColliders(int count);

    std::filesystem::path mDataFolder;
    std::unique_ptr<Engine::World> mWorld;
    BenchStats mStats;
    std::vector<float> mValues; // what the float tweens animate; sized once, never moves
};

} // namespace Bench
