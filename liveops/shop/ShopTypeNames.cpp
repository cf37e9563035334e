/*
 * Turns the shop's enum values into text. ShopPanel also compares the tab names with each button's
 * shopTab, so changing a spelling here affects button highlighting as well as the dump.
 */
#include "liveops/shop/ShopTab.h"
#include "liveops/shop/WeldSkinType.h"

namespace Zalt::Core {

const char* ShopTabName(ShopTab tab) {
    switch (tab) {
    case ShopTab::Empty:
        return "Empty";
    case ShopTab::Skin:
        return "Skin";
    case ShopTab::Welder:
        return "Welder";
    case ShopTab::Charm:
        return "Charm";
    }
    // Reached only by a number outside the enum, such as one cast from data.
    return "?";
}

const char* WeldSkinTypeName(WeldSkinType type) {
    switch (type) {
    case WeldSkinType::Empty:
        return "Empty";
    case WeldSkinType::Standard:
        return "Standard";
    case WeldSkinType::Animal:
        return "Animal";
    case WeldSkinType::Prehistoric:
        return "Prehistoric";
    }
    return "?";
}

} // namespace Zalt::Core
