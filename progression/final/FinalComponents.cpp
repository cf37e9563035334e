/*
 * Registers the final section's component types with the engine's component registry, pairing each
 * listed field's name with a pointer to its member. The fields are the data set in the editor;
 * counters and flags kept during a run are left out and start from their defaults, apart from the
 * animation times.
 */
#include "progression/final/FinalComponents.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"
#include "gameplay/road/Clamp.h"
#include "progression/final/ClampControllerForFinal.h"
#include "progression/final/FinalAnimPose.h"
#include "progression/final/FirstFinal.h"
#include "progression/final/FourtFinalController.h"
#include "progression/final/FourthFinal.h"
#include "progression/final/HexagonStand.h"
#include "progression/final/InGameFinalManager.h"
#include "progression/final/SecondFinal.h"

namespace Zalt {

void RegisterFinalComponents(Engine::ComponentRegistry& registry) {
    using namespace InGame;
    // SetUpVariant, ReadyToPlay and the clamp and fork methods work on these references. The
    // variant number is not among them, as it comes from the remote config.
    registry.Register<InGameFinalManager>("InGameFinalManager")
        .Field("_zeroFinalPoint", &InGameFinalManager::_zeroFinalPoint)
        .Field("_firstFinalPoint", &InGameFinalManager::_firstFinalPoint)
        .Field("_secondfinalPoint", &InGameFinalManager::_secondfinalPoint)
        .Field("_thirdfinalPoint", &InGameFinalManager::_thirdfinalPoint)
        .Field("_fourthfinalPoint", &InGameFinalManager::_fourthfinalPoint)
        .Field("BoxGeneral", &InGameFinalManager::BoxGeneral)
        .Field("BoxFourthEnd", &InGameFinalManager::BoxFourthEnd)
        .Field("_chestList", &InGameFinalManager::_chestList)
        .Field("_chestListFourthEnd", &InGameFinalManager::_chestListFourthEnd)
        .Field("_zeroLevelEnd", &InGameFinalManager::_zeroLevelEnd)
        .Field("_firstLevelEnd", &InGameFinalManager::_firstLevelEnd)
        .Field("_secondLevelEnd", &InGameFinalManager::_secondLevelEnd)
        .Field("_thirdLevelEnd", &InGameFinalManager::_thirdLevelEnd)
        .Field("_fourthLevelEnd", &InGameFinalManager::_fourthLevelEnd)
        .Field("ClampControllerForFinal", &InGameFinalManager::ClampControllerForFinal)
        .Field("FinalStartPosition", &InGameFinalManager::FinalStartPosition);
    // _time is both the start value and the running one: 0.3 here makes the first weld show the
    // clip at 0.3 and the next at 0.4.
    registry.Register<FirstFinal>("FirstFinal")
        .Field("_animator", &FirstFinal::_animator)
        .Field("_time", &FirstFinal::_time);
    registry.Register<SecondFinal>("SecondFinal")
        .Field("Animator", &SecondFinal::Animator)
        .Field("Time", &SecondFinal::Time);
    // Index picks the lane and ForceCount the row, so both must match where the tile lies.
    registry.Register<FourthFinal>("FourthFinal")
        .Field("_finalController", &FourthFinal::_finalController)
        .Field("Index", &FourthFinal::Index)
        .Field("ForceCount", &FourthFinal::ForceCount);
    // The controller steps through each list by index, so the order of the entries matters. The
    // lanes' current positions are not fields here and start at 0.
    registry.Register<FourtFinalController>("FourtFinalController")
        .Field("_zeroList", &FourtFinalController::_zeroList)
        .Field("_firstList", &FourtFinalController::_firstList)
        .Field("_secondList", &FourtFinalController::_secondList)
        .Field("_increaseList", &FourtFinalController::_increaseList);
    // An unset MyTransform is filled in by the stand's Start with its own transform; an unset
    // CountText leaves the stand without a label.
    registry.Register<HexagonStand>("HexagonStand")
        .Field("CountText", &HexagonStand::CountText)
        .Field("Count", &HexagonStand::Count)
        .Field("MyTransform", &HexagonStand::MyTransform)
        .Field("Collider", &HexagonStand::Collider);
    registry.Register<ClampControllerForFinal>("ClampControllerForFinal")
        .Field("StandardClampList", &ClampControllerForFinal::StandardClampList);
    // Each Move flag turns on one From and To pair.
    registry.Register<FinalAnimPose>("FinalAnimPose")
        .Field("_animator", &FinalAnimPose::_animator)
        .Field("Loop", &FinalAnimPose::Loop)
        .Field("MovePosition", &FinalAnimPose::MovePosition)
        .Field("FromPosition", &FinalAnimPose::FromPosition)
        .Field("ToPosition", &FinalAnimPose::ToPosition)
        .Field("MoveScale", &FinalAnimPose::MoveScale)
        .Field("FromScale", &FinalAnimPose::FromScale)
        .Field("ToScale", &FinalAnimPose::ToScale)
        .Field("MoveRotation", &FinalAnimPose::MoveRotation)
        .Field("FromEuler", &FinalAnimPose::FromEuler)
        .Field("ToEuler", &FinalAnimPose::ToEuler);
}

} // namespace Zalt
