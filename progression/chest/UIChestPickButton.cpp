/*
 * Forwards a tap to the chest service, looked up anew on each call.
 */
#include "progression/chest/UIChestPickButton.h"

#include "core/services/MainServices.h"
#include "progression/chest/ChestManager.h"

namespace Zalt::Core {

void UIChestPickButton::PickUIChest() {
    Services(*this).Chest.PickUIChest(index);
}

} // namespace Zalt::Core
