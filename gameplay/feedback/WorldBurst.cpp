/*
 * Plays short spark bursts from a fixed set of objects built once in Awake, so Play creates no
 * scene objects. Play takes the bursts in turn, places one, and sends its sparks outward while
 * they shrink to nothing; the first spark's end hides the whole group. Find gives callers the
 * scene's instance through a file-wide cache that OnDestroy clears.
 */
#include "gameplay/feedback/WorldBurst.h"

#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <numbers>

namespace Zalt::InGame {
namespace {

WorldBurst* gFound = nullptr;
const Engine::Scene* gFoundIn = nullptr;

} // namespace

WorldBurst* WorldBurst::Find(Engine::Scene& scene) {
    // A failed search is not cached, so an instance added later can still be found. Asking for
    // another scene also searches again.
    if (gFoundIn != &scene || !gFound) {
        gFound = scene.FindObjectOfType<WorldBurst>(true);
        gFoundIn = gFound ? &scene : nullptr;
    }
    return gFound;
}

void WorldBurst::Awake() {
    Engine::Scene& scene = GetScene();
    for (int b = 0; b < cBurstCount; ++b) {
        Engine::GameObject& burst = scene.CreateObject("Burst", &GetTransform());
        for (int s = 0; s < cSparkCount; ++s) {
            Engine::GameObject& spark = scene.CreateObject("Spark", &burst.GetTransform());
            auto& mesh = spark.AddComponent<Engine::MeshRenderer>();
            mesh.shape = s % 2 == 0 ? Engine::MeshShape::Sphere : Engine::MeshShape::Box;
            _sparks[static_cast<size_t>(b)][static_cast<size_t>(s)] = &mesh;
        }
        burst.SetActive(false);
        _bursts[static_cast<size_t>(b)] = &burst;
    }
}

void WorldBurst::OnDestroy() {
    // The cache outlives the scene, so it must be dropped here or Find could return a destroyed
    // object. Another instance's entry is left alone.
    if (gFound == this) {
        gFound = nullptr;
        gFoundIn = nullptr;
    }
}

int WorldBurst::BurstsInFlight() const {
    int flying = 0;
    for (const Engine::GameObject* burst : _bursts) flying += burst && burst->ActiveSelf() ? 1 : 0;
    return flying;
}

void WorldBurst::Play(const Engine::Vec3& position, const Engine::Vec4& color, float size) {
    const int index = _next;
    // Wraps around, so when all bursts are flying the one started longest ago is taken over.
    _next = (_next + 1) % cBurstCount;
    Engine::GameObject& burst = *_bursts[static_cast<size_t>(index)];
    Engine::TweenManager& tweens = GetWorld().Tweens();
    burst.SetActive(true);
    burst.GetTransform().SetPosition(position);
    // Index-based angles: two bursts in a row differ without any randomness.
    const float turn = 0.37f * static_cast<float>(index);
    for (int s = 0; s < cSparkCount; ++s) {
        Engine::MeshRenderer& mesh = *_sparks[static_cast<size_t>(index)][static_cast<size_t>(s)];
        Engine::Transform& spark = mesh.GetTransform();
        // Ends the sequence left from an earlier use. Its completion would otherwise hide the
        // group in the middle of the new burst.
        tweens.Kill(&spark);
        mesh.color = color;
        mesh.emissive = Engine::Vec3(color) * 0.9f;
        const float angle = turn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / cSparkCount;
        // Even sparks, the spheres, fly the full reach and odd ones, the boxes, 0.7 of it, giving
        // two rings.
        const float reach = cReach * size * (s % 2 == 0 ? 1.0f : 0.7f);
        // The ring is flattened to 0.8 of its height and its centre ends 0.35 higher at size 1.
        const Engine::Vec3 out{std::cos(angle) * reach, 0.35f * size + std::sin(angle) * reach * 0.8f, -0.2f * size};
        spark.SetLocalPosition(Engine::Vec3(0.0f));
        spark.SetLocalScale(Engine::Vec3(cSparkSize * size));
        Engine::GameObject* owner = &spark.GetGameObject();
        Engine::Tween sequence = tweens.NewSequence()
                                     .Append(tweens.MoveLocal(spark, out, cTime))
                                     .Join(tweens.Scale(spark, Engine::Vec3(0.0f), cTime).SetEase(Engine::Ease::InQuad))
                                     .SetTarget(&spark, owner);
        // All sparks share cTime, so one completion is enough to hide the group.
        if (s == 0) {
            Engine::GameObject* group = &burst;
            sequence.OnComplete([group] { group->SetActive(false); });
        }
    }
}

} // namespace Zalt::InGame
