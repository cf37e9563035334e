/*
 * Describes the road's component types to the registry, each under a name and with the members
 * that authored data may set. Each Field call pairs a string with a member pointer. Members the
 * components work out for themselves, such as lookup maps and cached services, are not listed.
 */
#include "gameplay/road/RoadComponents.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/road/Clamp.h"
#include "gameplay/road/InGameClampManager.h"
#include "gameplay/road/RoadSil.h"
#include "gameplay/road/SeparateRoad.h"
#include "gameplay/road/SimpleSplineFollower.h"
#include "gameplay/road/SplineComputerController.h"

namespace Zalt {

// The strings are what authored data is matched against, so changing one here means changing the
// data too, while renaming only the C++ member does not.
void RegisterRoadComponents(Engine::ComponentRegistry& registry) {
    using namespace InGame;
    // The lookup map is not bound because Initialize derives it from ClampList.
    registry.Register<InGameClampManager>("InGameClampManager")
        .Field("ClampList", &InGameClampManager::ClampList)
        .Field("_initClampValMin", &InGameClampManager::_initClampValMin)
        .Field("_initClampValMax", &InGameClampManager::_initClampValMax);
    registry.Register<Clamp>("Clamp")
        .Field("Max", &Clamp::Max)
        .Field("Min", &Clamp::Min)
        .Field("Collider", &Clamp::Collider);
    // Both sides are bound in full, since which set of waypoints, limits and final position is
    // used is decided only when Calculate runs.
    registry.Register<SeparateRoad>("SeparateRoad")
        .Field("RightPoints", &SeparateRoad::RightPoints)
        .Field("LeftPoints", &SeparateRoad::LeftPoints)
        .Field("_overrideStandardFinalMinRight", &SeparateRoad::_overrideStandardFinalMinRight)
        .Field("_overrideStandardFinalMaxRight", &SeparateRoad::_overrideStandardFinalMaxRight)
        .Field("_finalPositionRight", &SeparateRoad::_finalPositionRight)
        .Field("_overrideStandardFinalMinLeft", &SeparateRoad::_overrideStandardFinalMinLeft)
        .Field("_overrideStandardFinalMaxLeft", &SeparateRoad::_overrideStandardFinalMaxLeft)
        .Field("_finalPositionLeft", &SeparateRoad::_finalPositionLeft)
        .Field("_collider", &SeparateRoad::_collider);
    registry.Register<RoadSil>("RoadSil").Field("_objs", &RoadSil::_objs).Field("CreatePrefab", &RoadSil::CreatePrefab);
    registry.Register<SimpleSplineFollower>("SimpleSplineFollower")
        .Field("_transform", &SimpleSplineFollower::_transform)
        .Field("_rigidbody", &SimpleSplineFollower::_rigidbody)
        .Field("_speed", &SimpleSplineFollower::_speed);
    registry.Register<SplineComputerController>("SplineComputerController");
}

} // namespace Zalt
