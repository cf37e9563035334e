/*
 * Writes a whole number to the text element, or does nothing without one.
 */
#include "ui/items/MoneyTextUIItem.h"

#include "engine/ui/Text.h"

#include <string>

namespace Zalt::Core {

void MoneyTextUIItem::SetText(int money) {
    if (_moneyText) _moneyText->text = std::to_string(money);
}

} // namespace Zalt::Core
