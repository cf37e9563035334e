/*
 * Builds a world filled with a chosen load of tweens, routines, trigger colliders and churn, then
 * steps it at a fixed frame time. The constructor reserves room in the tween and routine managers
 * before adding the load, so that their growth stays out of the measured frames. Kinds, durations
 * and speeds are derived from each item's index, so equal loads give the same scene.
 */
#include "bench/BenchScene.h"

#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

#include <random>
#include <string>
#include <system_error>

namespace Bench {

namespace {

std::filesystem::path NewTempFolder() {
    std::random_device device;
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("weldrun-bench-" + std::to_string(device()) + "-" + std::to_string(device()));
    std::filesystem::create_directories(path);
    return path;
}

constexpr Engine::Ease cEases[] = {Engine::Ease::OutQuad, Engine::Ease::InOutQuad, Engine::Ease::Linear};

} // namespace

BenchScene::BenchScene(const BenchLoad& load) : mDataFolder(NewTempFolder()) {
    mWorld = std::make_unique<Engine::World>(Engine::WorldDesc{mDataFolder, {}});
    // A Spawner's tweens live 0.1 s (7 frames) and its routines 2 frames.
    mWorld->Tweens().SetCapacity(static_cast<size_t>(load.tweens + 8 * load.churn) + 64, 64);
    // The factors leave a frame to spare, 3 against 2 here and 8 against 7 above. With 30 routines
    // and a churn of 10 this reserves 30 + 30 + 64 = 124.
    mWorld->Routines().Reserve(static_cast<size_t>(load.routines + 3 * load.churn) + 64);
    AddTweens(load.tweens);
    AddRoutines(load.routines);
    AddColliders(load.colliders);
    if (load.churn > 0) mWorld->GetScene().CreateObject("Spawner").AddComponent<Spawner>(mStats, load.churn);
}

BenchScene::~BenchScene() {
    // The world is destroyed before the folder it was given is removed.
    mWorld.reset();
    std::error_code ignored;
    std::filesystem::remove_all(mDataFolder, ignored);
}

void BenchScene::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        mWorld->Step(cFrameTime);
}

void BenchScene::AddTweens(int count) {
    Engine::Scene& scene = mWorld->GetScene();
    Engine::TweenManager& tweens = mWorld->Tweens();
    // Integer division rounds down and the plain values take the remainder: a count of 25 gives 10
    // moves, 7 scales and 8 values.
    const int moves = count * 4 / 10;
    const int scales = count * 3 / 10;
    const int values = count - moves - scales;
    // Sized once before the tweens are made, because they keep references and pointers to the
    // elements; a later reallocation would leave them dangling.
    mValues.assign(static_cast<size_t>(values), 0.0f);

    for (int i = 0; i < moves + scales; ++i) {
        Engine::GameObject& object = scene.CreateObject("Tweened " + std::to_string(i));
        Engine::Transform& transform = object.GetTransform();
        // Seven durations from 0.5 to 2.0 s, so the loops do not all wrap in the same frame.
        const float duration = 0.5f + 0.25f * static_cast<float>(i % 7);
        const Engine::LoopType loop = i % 2 ? Engine::LoopType::Yoyo : Engine::LoopType::Restart;
        // Rows hold 40 objects: index 85 lands in column 5 of row 2.
        const int row = i / 40;
        transform.SetPosition(Engine::Vec3(static_cast<float>(i % 40), 0.0f, static_cast<float>(row)));
        if (i < moves)
            tweens.Move(transform, transform.Position() + Engine::Vec3(0.0f, 2.0f, 1.0f), duration)
                .SetEase(cEases[i % 3])
                .SetLoops(-1, loop);
        else
            tweens.Scale(transform, Engine::Vec3(1.5f), duration).SetEase(cEases[i % 3]).SetLoops(-1, loop);
    }
    for (int i = 0; i < values; ++i) {
        float* value = &mValues[static_cast<size_t>(i)];
        const float duration = 0.4f + 0.2f * static_cast<float>(i % 5);
        // Half by reference, half through a getter and a setter, the two ways the game animates numbers.
        if (i % 2)
            tweens.Value(*value, 1.0f, duration).SetLoops(-1, Engine::LoopType::Yoyo);
        else
            tweens.Float([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, duration)
                .SetEase(Engine::Ease::Linear)
                .SetLoops(-1, Engine::LoopType::Restart);
    }
}

void BenchScene::AddRoutines(int count) {
    constexpr int cPerHost = 4;
    Engine::Scene& scene = mWorld->GetScene();
    RoutineHost* host = nullptr;
    for (int i = 0; i < count; ++i) {
        // Index 0 passes this test, so host is set before its first use.
        if (i % cPerHost == 0)
            host = &scene.CreateObject("Routines " + std::to_string(i / cPerHost)).AddComponent<RoutineHost>(mStats);
        // Relies on RoutineKind having exactly three values numbered from 0. Index 13 gives 1, a
        // Seconds routine, with a wait of 0.05 * 4 = 0.2 s; the other kinds ignore the wait.
        const auto kind = static_cast<RoutineKind>(i % 3);
        host->Begin(kind, 0.05f * static_cast<float>(1 + i % 10));
    }
}

void BenchScene::AddColliders(int count) {
    constexpr int cColumns = 25;
    constexpr float cSpacing = 1.6f; // metres between grid points; colliders are 1 m across
    constexpr float cOrbit = 0.6f;   // metres: neighbours come within 0.4 m, so they touch at times
    Engine::Scene& scene = mWorld->GetScene();
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& object = scene.CreateObject("Trigger " + std::to_string(i));
        // 100 m down z: clear of the tweened objects, should both loads share a world.
        const int row = i / cColumns;
        // Index 30 is column 5 of row 1, so its centre is (8, 0, 101.6).
        const Engine::Vec3 centre(cSpacing * static_cast<float>(i % cColumns), 0.0f,
                                  100.0f + cSpacing * static_cast<float>(row));
        // Five speeds from 2.0 to 4.8, so neighbours drift in and out of step and keep making new
        // contacts.
        const float speed = 2.0f + 0.7f * static_cast<float>(i % 5); // radians per second
        const float phase = 0.7f * static_cast<float>(i);
        // The object sits at the centre only until the Mover's first Update puts it on its circle.
        object.GetTransform().SetPosition(centre);
        object.AddComponent<Mover>(mStats, centre, cOrbit, speed, phase);
        // The cast gives both branches a common type; the two collider classes do not convert to
        // each other.
        Engine::Collider& collider = i % 2 ? static_cast<Engine::Collider&>(object.AddComponent<Engine::BoxCollider>())
                                           : object.AddComponent<Engine::SphereCollider>();
        collider.isTrigger = true;
        // Multiples of 4 are even, so only spheres get a body. Of 100 objects 25 have one, and
        // two, 0 and 50, get a receiver; 50 is no multiple of 4, so it has a receiver without a
        // body.
        if (i % 4 == 0) object.AddComponent<Engine::Rigidbody>().SetType(Engine::BodyType::Kinematic);
        if (i % 50 == 0) object.AddComponent<TriggerReceiver>(mStats);
    }
}

} // namespace Bench
