/*
 * Registers the chest scene's classes with the component registry, and their button handlers with
 * the click table. ChestManager receives the scene objects it drives, from the camera and chest
 * models to the three gift slots, while the smaller components expose their own references and
 * settings. Members that are not listed, such as the manager's scene state or a slot's Offer and
 * IsTaken, are filled in by code while the game runs.
 */
#include "progression/chest/ChestComponents.h"

#include "engine/anim/Animator.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "liveops/offers/SpecialOfferPanel.h"
#include "progression/chest/ChestHoldArea.h"
#include "progression/chest/ChestManager.h"
#include "progression/chest/ChestModelPose.h"
#include "progression/chest/UIChestInfo.h"
#include "progression/chest/UIChestLook.h"
#include "progression/chest/UIChestOfferAnimEvent.h"
#include "progression/chest/UIChestPickButton.h"
#include "ui/framework/ButtonClick.h"

namespace Zalt {

void RegisterChestComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    // Three of these lists are read by box value minus one: FinalChests, FinalChestsAnimator and
    // _finalChestBoxValues. Box 3 uses entry 2 of each, so their order has to agree. _chestInfo1
    // to _chestInfo3 are addressed by the numbers 1 to 3 instead.
    registry.Register<ChestManager>("ChestManager")
        .Field("_camera", &ChestManager::_camera)
        .Field("_chestUI", &ChestManager::_chestUI)
        .Field("TapAndHoldText", &ChestManager::TapAndHoldText)
        .Field("TapToOpenText", &ChestManager::TapToOpenText)
        .Field("_balls", &ChestManager::_balls)
        .Field("_specialOfferPanel", &ChestManager::_specialOfferPanel)
        .Field("_chestPanel", &ChestManager::_chestPanel)
        .Field("_chestPanelAnimator", &ChestManager::_chestPanelAnimator)
        .Field("_tapAndHoldButton", &ChestManager::_tapAndHoldButton)
        .Field("_chestInfo1", &ChestManager::_chestInfo1)
        .Field("_chestInfo2", &ChestManager::_chestInfo2)
        .Field("_chestInfo3", &ChestManager::_chestInfo3)
        .Field("_finalChestBoxValues", &ChestManager::_finalChestBoxValues)
        .Field("_rewardedButton", &ChestManager::_rewardedButton)
        .Field("_loseItButton", &ChestManager::_loseItButton)
        .Field("_earnedColor", &ChestManager::_earnedColor)
        .Field("_lostColor", &ChestManager::_lostColor)
        .Field("FinalChests", &ChestManager::FinalChests)
        .Field("FinalChestsAnimator", &ChestManager::FinalChestsAnimator);
    // Both handlers sit on the manager itself and belong to the buttons that OpenButtons reveals
    // after a chest has opened.
    ClickMethods::Register<ChestManager>("ShowRewarded", &ChestManager::ShowRewarded);
    ClickMethods::Register<ChestManager>("LoseItButton", &ChestManager::LoseItButton);

    // SetUIGiftInfo fills GiftImage and GiftAmount with the gift, and the earned look comes from
    // GiftBG and EarnedText. ChestManager checks each of these references before using it.
    registry.Register<UIChestInfo>("UIChestInfo")
        .Field("ButtonIndex", &UIChestInfo::ButtonIndex)
        .Field("Button", &UIChestInfo::Button)
        .Field("GiftImage", &UIChestInfo::GiftImage)
        .Field("GiftBG", &UIChestInfo::GiftBG)
        .Field("GiftAmount", &UIChestInfo::GiftAmount)
        .Field("Animator", &UIChestInfo::Animator)
        .Field("EarnedText", &UIChestInfo::EarnedText);
    registry.Register<UIChestOfferAnimEvent>("UIChestOfferAnimEvent").Field("index", &UIChestOfferAnimEvent::index);
    registry.Register<UIChestPickButton>("UIChestPickButton").Field("index", &UIChestPickButton::index);
    ClickMethods::Register<UIChestPickButton>("PickUIChest", &UIChestPickButton::PickUIChest);
    registry.Register<UIChestLook>("UIChestLook")
        .Field("_animator", &UIChestLook::_animator)
        .Field("_closed", &UIChestLook::_closed)
        .Field("_gift", &UIChestLook::_gift);
    // No fields are needed, since its Start finds the Button on its own object and asks UIManager
    // for the panel.
    registry.Register<ChestHoldArea>("ChestHoldArea");
    registry.Register<ChestModelPose>("ChestModelPose")
        .Field("_animator", &ChestModelPose::_animator)
        .Field("_lid", &ChestModelPose::_lid)
        .Field("_body", &ChestModelPose::_body)
        .Field("_holdAngle", &ChestModelPose::_holdAngle)
        .Field("_openAngle", &ChestModelPose::_openAngle)
        .Field("_shake", &ChestModelPose::_shake);
}

} // namespace Zalt
