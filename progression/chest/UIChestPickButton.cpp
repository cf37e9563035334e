/*
 * Forwards a button's tap to the chest service with this chest's index; without the service
 * nothing happens.
 */
#include "progression/chest/UIChestPickButton.h"

#include "core/services/ServiceManager.h"
#include "progression/chest/ChestManager.h"

namespace Zalt::Core {

void UIChestPickButton::PickUIChest() {
    if (auto* chest = ServiceManager::Instance->GetCoreManager<ChestManager>()) chest->PickUIChest(index);
}

} // namespace Zalt::Core
