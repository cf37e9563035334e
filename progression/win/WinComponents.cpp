/*
 * Makes the win screen's components known to the component registry by name and binds their
 * editable fields to member pointers. It also registers the two button handlers by name. Values
 * worked out at run time, such as OfferMoney and EarnMoney, are left out because each zone event
 * sets them anew.
 */
#include "progression/win/WinComponents.h"

#include "engine/anim/Animator.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "progression/win/ClaimButtonEvent.h"
#include "progression/win/ClaimManager.h"
#include "progression/win/LoseItButtonUIItem.h"
#include "progression/win/NeedleSwing.h"
#include "progression/win/NeedleZoneEvents.h"
#include "progression/win/WinPanel.h"
#include "ui/framework/ButtonClick.h"
#include "ui/framework/PanelRegistration.h"

namespace Zalt {

void RegisterWinComponents(Engine::ComponentRegistry& registry) {
    using namespace Core;
    // WinPanel and ClaimManager each have their own _fillImage: the panel sets its sprite, the
    // service its fill amount. Both need the same image for the chosen sprite to be the one that
    // fills.
    RegisterPanel<WinPanel>(registry, "WinPanel")
        .Field("_moneyElements", &WinPanel::_moneyElements)
        .Field("_elementsWithMoney", &WinPanel::_elementsWithMoney)
        .Field("_winWithMoneyText", &WinPanel::_winWithMoneyText)
        .Field("_winWithoutMoneyText", &WinPanel::_winWithoutMoneyText)
        .Field("_earnMoneyText", &WinPanel::_earnMoneyText)
        .Field("_moneyTarget", &WinPanel::_moneyTarget)
        .Field("_createTarget", &WinPanel::_createTarget)
        .Field("_claimButtonEvent", &WinPanel::_claimButtonEvent)
        .Field("_backImage", &WinPanel::_backImage)
        .Field("_fillImage", &WinPanel::_fillImage);
    // A button's click refers to its handler by this string, so renaming the C++ method alone
    // leaves the name unchanged.
    ClickMethods::Register<WinPanel>("ClaimButton", &WinPanel::ClaimButton);
    ClickMethods::Register<WinPanel>("OnClickForWinButton", &WinPanel::OnClickForWinButton);

    registry.Register<ClaimManager>("ClaimManager")
        .Field("_fillImage", &ClaimManager::_fillImage)
        .Field("_fillRateText", &ClaimManager::_fillRateText)
        .Field("_multiplierPanel", &ClaimManager::_multiplierPanel)
        .Field("_claimAnimator", &ClaimManager::_claimAnimator)
        .Field("_popUpClaimOffer", &ClaimManager::_popUpClaimOffer)
        .Field("_loseItButton", &ClaimManager::_loseItButton)
        .Field("_loseItButtonTimer", &ClaimManager::_loseItButtonTimer)
        .Field("_claimOfferlist", &ClaimManager::_claimOfferlist);

    // The registered multiplier is only a starting value; the first zone event overwrites it.
    registry.Register<ClaimButtonEvent>("ClaimButtonEvent")
        .Field("_moneyMultiplierValue", &ClaimButtonEvent::_moneyMultiplierValue)
        .Field("OfferedMoney", &ClaimButtonEvent::OfferedMoney)
        .Field("EarnedMoney", &ClaimButtonEvent::EarnedMoney);
    // This component and NeedleSwing hold separate _animator fields. Both must name the same
    // animator, or the amounts will not match the zone under the needle.
    registry.Register<NeedleZoneEvents>("NeedleZoneEvents")
        .Field("_animator", &NeedleZoneEvents::_animator)
        .Field("_claimButtonEvent", &NeedleZoneEvents::_claimButtonEvent)
        .Field("_zones", &NeedleZoneEvents::_zones);
    registry.Register<NeedleSwing>("NeedleSwing")
        .Field("_animator", &NeedleSwing::_animator)
        .Field("_needle", &NeedleSwing::_needle)
        .Field("_minX", &NeedleSwing::_minX)
        .Field("_maxX", &NeedleSwing::_maxX);
    // Has no fields of its own to bind; its only addition is to start closed.
    RegisterItem<LoseItButtonUIItem>(registry, "LoseItButtonUIItem");
}

} // namespace Zalt
