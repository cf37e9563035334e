/*
 * Fills a component registry with the gameplay types, tying each type name to its class and each
 * field name to a pointer to member. The prefab reader is handed such a registry when it loads a
 * level, so the strings form the contract with the stored data while the C++ names are checked by
 * the compiler. RegisterGameplayComponents is the single entry point; it hands the tutorial and
 * road types to their own functions and uses two templates for field groups that several classes
 * share.
 */
#include "core/GameComponents.h"

#include "ui/framework/PanelRegistration.h"

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/WorldText.h"
#include "gameplay/camera/InGameCameraManagers.h"
#include "gameplay/character/Character.h"
#include "gameplay/character/CharacterAnimator.h"
#include "gameplay/character/CharacterSetup.h"
#include "gameplay/character/InGameCharacterManager.h"
#include "gameplay/character/WeldDirection.h"
#include "gameplay/feedback/FeedbackSetup.h"
#include "gameplay/feedback/InGameScoreBoardManager.h"
#include "gameplay/feedback/InGameShowTextManager.h"
#include "gameplay/feedback/WorldBurst.h"
#include "gameplay/feedback/InGameUIManager.h"
#include "gameplay/gates/GateTrigger.h"
#include "gameplay/gates/InGameGateManager.h"
#include "gameplay/gates/SpriteScaler.h"
#include "gameplay/money/InGameCollectMoneyManager.h"
#include "gameplay/money/InGameMoneyManager.h"
#include "gameplay/money/MoneyManager.h"
#include "gameplay/money/MoneyPattern.h"
#include "gameplay/money/Obstacle.h"
#include "gameplay/road/RoadComponents.h"
#include "gameplay/touch/InGameTouchManager.h"
#include "gameplay/tutorial/TutorialComponents.h"
#include "gameplay/weld/BoxDownChallenge.h"
#include "gameplay/weld/InGameWeldManager.h"
#include "gameplay/weld/WeldBallManager.h"

namespace Zalt {

namespace {

// The feedback parts: on the character's FeedbackSetup, or set on the level's feedback services.
template <class T> void IndicatorFields(Engine::ComponentBinder<T>& binder) {
    // T must declare all eight members under exactly these names, as the pointers are formed from
    // T itself; a class that lacks one fails to compile at its call below. Adding a field here
    // adds it to InGameUIManager and FeedbackSetup alike.
    binder.Field("_moneyHandStackUI", &T::_moneyHandStackUI)
        .Field("_moneyHandStackText", &T::_moneyHandStackText)
        .Field("_weldHandGemText", &T::_weldHandGemText)
        .Field("_weldHandGemUI", &T::_weldHandGemUI)
        .Field("_weldHandGemUITransform", &T::_weldHandGemUITransform)
        .Field("_moneyHandTrail", &T::_moneyHandTrail)
        .Field("_weldHandTrail", &T::_weldHandTrail)
        .Field("_weldCanvas", &T::_weldCanvas);
}
// Works like IndicatorFields, for the three weld texts shared by InGameShowTextManager and
// FeedbackSetup.
template <class T> void WeldTextFields(Engine::ComponentBinder<T>& binder) {
    binder.Field("_goodText", &T::_goodText).Field("_mediumText", &T::_mediumText).Field("_badText", &T::_badText);
}

} // namespace

// Each Register call opens one type and returns a binder, and the chained Field calls add to that
// type alone. A new serialised member needs its own Field call here, since declaring it in the
// class does not bind it. When a member is renamed, its string can stay as it is, which keeps
// existing data matching.
void RegisterGameplayComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Core::MoneyManager>("MoneyManager").Field("IncreaseMoney", &Core::MoneyManager::IncreaseMoney);
    registry.Register<Core::WeldBallManager>("WeldBallManager");
    // The tutorial types add themselves to the same registry, so their names share one namespace
    // with the names in this function.
    RegisterTutorialComponents(registry);

    using namespace InGame;
    registry.Register<InGameMoneyManager>("InGameMoneyManager")
        .Field("DollarPositionList", &InGameMoneyManager::DollarPositionList);
    // The stack's anchor and its three tuning values are bound together, so they can be set from
    // data without touching the code.
    registry.Register<InGameCollectMoneyManager>("InGameCollectMoneyManager")
        .Field("_stackAnchor", &InGameCollectMoneyManager::_stackAnchor)
        .Field("_distLerpValue", &InGameCollectMoneyManager::_distLerpValue)
        .Field("_distRange", &InGameCollectMoneyManager::_distRange)
        .Field("_yStackPos", &InGameCollectMoneyManager::_yStackPos);
    // Registered by name only: with no Field call, none of its members is bound to data here.
    registry.Register<InGameTouchManager>("InGameTouchManager");
    registry.Register<InGameWeldManager>("InGameWeldManager")
        .Field("WeldColliderList", &InGameWeldManager::WeldColliderList);
    // The second field shares its name with the class registered next; here it is a member of
    // WeldColliderHelper, not the type.
    registry.Register<WeldColliderHelper>("WeldColliderHelper")
        .Field("ColliderList", &WeldColliderHelper::ColliderList)
        .Field("BoxDownChallenge", &WeldColliderHelper::BoxDownChallenge);
    // Mixes references to scene parts with plain tuning values; the member pointer's type tells
    // the binder which kind each field is, so changing a member's type also changes what the data
    // has to hold.
    registry.Register<BoxDownChallenge>("BoxDownChallenge")
        .Field("WeldCounter", &BoxDownChallenge::WeldCounter)
        .Field("_counterText", &BoxDownChallenge::_counterText)
        .Field("_moveableBox", &BoxDownChallenge::_moveableBox)
        .Field("_moveableBoxMesh", &BoxDownChallenge::_moveableBoxMesh)
        .Field("_weldMachines", &BoxDownChallenge::_weldMachines)
        .Field("_scaleRate", &BoxDownChallenge::_scaleRate)
        .Field("_winCheck", &BoxDownChallenge::_winCheck)
        .Field("_ease", &BoxDownChallenge::_ease)
        .Field("_gunIndex", &BoxDownChallenge::_gunIndex);
    registry.Register<InGameCharacterManager>("InGameCharacterManager");
    registry.Register<WorldBurst>("WorldBurst");
    // The binder is kept in a variable because the shared template takes it by non-const reference
    // and deduces T from it.
    auto indicators = registry.Register<InGameUIManager>("InGameUIManager");
    IndicatorFields(indicators);
    auto texts = registry.Register<InGameShowTextManager>("InGameShowTextManager");
    WeldTextFields(texts);
    // The one type that takes both shared groups, so it binds 3 + 8 = 11 fields. It offers the
    // same names as the two services above, which lets these parts be set either on this component
    // or on the services themselves.
    auto setup = registry.Register<FeedbackSetup>("FeedbackSetup");
    WeldTextFields(setup);
    IndicatorFields(setup);
    registry.Register<InGameScoreBoardManager>("InGameScoreBoardManager")
        .Field("_scoreBoardPoints", &InGameScoreBoardManager::_scoreBoardPoints);
    // The road types are registered by their own function, into the same registry.
    RegisterRoadComponents(registry);
    // No camera is bound on the service itself; its Initialize collects them from the
    // CameraRigSetup registered at the end of this function.
    registry.Register<InGameCameraManagers>("InGameCameraManagers");
    registry.Register<InGameGateManager>("InGameGateManager").Field("gates", &InGameGateManager::gates);
    registry.Register<MoneyPattern>("MoneyPattern");
    registry.Register<Obstacle>("Obstacle").Field("_fallNode", &Obstacle::_fallNode);
    // Bound separately from GateTrigger, which refers to scalers instead of holding their sprite
    // and text lists itself.
    registry.Register<SpriteScaler>("SpriteScaler")
        .Field("_spriteList", &SpriteScaler::_spriteList)
        .Field("_tmpList", &SpriteScaler::_tmpList);
    // One scaler reference for each of the five gate kinds named here; a further kind would need
    // both a member and a line in this chain.
    registry.Register<GateTrigger>("GateTrigger")
        .Field("_powerSpriteScaler", &GateTrigger::_powerSpriteScaler)
        .Field("_rateSpriteScaler", &GateTrigger::_rateSpriteScaler)
        .Field("_incomeSpriteScaler", &GateTrigger::_incomeSpriteScaler)
        .Field("_sizeSpriteScaler", &GateTrigger::_sizeSpriteScaler)
        .Field("_accuracySpriteScaler", &GateTrigger::_accuracySpriteScaler);

    // The four clamp values are only starting limits: Character::SetClampData overwrites them when
    // the character touches a "ClampEnter" trigger. _weldRayPosition and _stackPosition may be
    // left unset, in which case Character uses its own transform instead.
    registry.Register<Character>("Character")
        .Field("_weldHand", &Character::_weldHand)
        .Field("_moneyHand", &Character::_moneyHand)
        .Field("_weldRayPosition", &Character::_weldRayPosition)
        .Field("_stackPosition", &Character::_stackPosition)
        .Field("_weldPoints", &Character::_weldPoints)
        .Field("_layerMaskForWeldPoint", &Character::_layerMaskForWeldPoint)
        .Field("_handCollider", &Character::_handCollider)
        .Field("_moneyHandTrail", &Character::_moneyHandTrail)
        .Field("_weldHandTrail", &Character::_weldHandTrail)
        .Field("_horizontalWeldClampMax", &Character::_horizontalWeldClampMax)
        .Field("_horizontalHandMoneyClampMax", &Character::_horizontalHandMoneyClampMax)
        .Field("_horizontalWeldClampMin", &Character::_horizontalWeldClampMin)
        .Field("_horizontalHandMoneyClampMin", &Character::_horizontalHandMoneyClampMin);
    registry.Register<CharacterAnimator>("CharacterAnimator").Field("_animator", &CharacterAnimator::_animator);
    // The lists of machines and of their particles are bound as separate fields, so the data has
    // to fill each of them on its own.
    registry.Register<CharacterSetup>("CharacterSetup")
        .Field("_weldMachineList", &CharacterSetup::_weldMachineList)
        .Field("_weldMachineListParticle", &CharacterSetup::_weldMachineListParticle)
        .Field("_animalWeldMachineList", &CharacterSetup::_animalWeldMachineList)
        .Field("_animalWeldMachineListParticle", &CharacterSetup::_animalWeldMachineListParticle)
        .Field("_weldLightParticle", &CharacterSetup::_weldLightParticle)
        .Field("_characterAnimator", &CharacterSetup::_characterAnimator)
        .Field("_weld_MoneyHand", &CharacterSetup::_weld_MoneyHand)
        .Field("_weld_WeldHand", &CharacterSetup::_weld_WeldHand)
        .Field("_money_MoneyHand", &CharacterSetup::_money_MoneyHand)
        .Field("_money_WeldHand", &CharacterSetup::_money_WeldHand)
        .Field("_money_MoneyHandWithMoney", &CharacterSetup::_money_MoneyHandWithMoney)
        .Field("_moneyAnimator", &CharacterSetup::_moneyAnimator);
    using CharacterState = InGameCharacterManager::CharacterState;
    // The enum is stored by name, and just two names are listed. CharacterState has further
    // values, such as Final, that get no name here; a state that data should be able to choose
    // must be added to this table.
    registry.Register<WeldDirection>("WeldDirection")
        .Field("CharacterStateEnum", &WeldDirection::CharacterStateEnum,
               Engine::EnumNames<CharacterState>{{"Weld", CharacterState::Weld},
                                                 {"WeldVertical", CharacterState::WeldVertical}})
        .Field("Size", &WeldDirection::Size);
    // These references are what InGameCameraManagers copies into its own empty slots, so a camera
    // left unbound here stays null there unless the service already had one.
    registry.Register<CameraRigSetup>("CameraRigSetup")
        .Field("_weldCamera", &CameraRigSetup::_weldCamera)
        .Field("_shootCamera", &CameraRigSetup::_shootCamera)
        .Field("_finalCamera", &CameraRigSetup::_finalCamera)
        .Field("_finalWeldCamera", &CameraRigSetup::_finalWeldCamera)
        .Field("_fourthEndingFinalMiddlePoint", &CameraRigSetup::_fourthEndingFinalMiddlePoint);
}

} // namespace Zalt
