/*
 * Draws the buy buttons of the upgrades, each found by its save key in a map built once from the
 * editor's list. Open and Close draw the affordable and unaffordable looks, and both hand over to
 * MaxLengthState when the level is the last one, so a caller need not test for the maximum. A key
 * without a button is ignored.
 */
#include "progression/upgrade/SetterUpgrade.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/upgrade/HelperUpgradeUI.h"

#include <charconv>

namespace Zalt::Core {

void SetterUpgrade::Awake() { BuildMap(); }

void SetterUpgrade::BuildMap() {
    // Find and Keys call this too, so the map is ready even when another object asks before Awake
    // has run.
    if (_built) return;
    _built = true;
    _stringBuilder.reserve(16);
    for (HelperUpgradeUI* helper : _upgradeUi) {
        if (!helper) {
            Engine::Log::Error("SetterUpgrade on '{}': _upgradeUi has an empty entry", GetGameObject().Name());
            continue;
        }
        // emplace leaves an existing entry alone, so the first helper wins, and skipping the rest
        // keeps _keys free of duplicates and in list order.
        if (!_upgrade.emplace(helper->Key, helper).second) {
            Engine::Log::Error("SetterUpgrade on '{}': _upgradeUi holds the key '{}' twice; the first is drawn",
                               GetGameObject().Name(), helper->Key);
            continue;
        }
        _keys.push_back(helper->Key);
    }
}

// True when the key has a button here, false when it has none.
bool SetterUpgrade::CheckEmpty(std::string_view key) { return Find(key) != nullptr; }

HelperUpgradeUI* SetterUpgrade::Find(std::string_view key) {
    BuildMap();
    const auto found = _upgrade.find(key);
    return found == _upgrade.end() ? nullptr : found->second;
}

const std::vector<std::string>& SetterUpgrade::Keys() {
    BuildMap();
    return _keys;
}

void SetterUpgrade::ShowLevel(HelperUpgradeUI& helper, int value) {
    if (!helper.LevelText) return;
    // "lvl", a space and the level counted from 1.
    char digits[16];
    // Widening before the addition keeps the largest int from overflowing; the result still fits
    // the buffer.
    auto* const end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value) + 1).ptr;
    _stringBuilder.assign(_lvlstr);
    _stringBuilder.push_back(' ');
    _stringBuilder.append(digits, end);
    helper.LevelText->text = _stringBuilder;
}

void SetterUpgrade::Open(std::string_view key, int powerMoney, int value, int length) {
    HelperUpgradeUI* helper = Find(key);
    if (!helper) return;
    // Levels count from 0, so with a length of 5 a value of 4 is the maximum and is shown as "lvl
    // 5"; a length of 0 also counts as the maximum.
    if (value >= length - 1) {
        MaxLengthState(key, powerMoney, value, length);
        return;
    }
    helper->Image.ShowOn(helper->MainImage);
    if (helper->Button) helper->Button->SetEnabled(true);
    ShowLevel(*helper, value);
    if (helper->MoneyText) helper->MoneyText->text = std::to_string(powerMoney);
    if (helper->MainImage2) helper->Image2.ShowOn(helper->MainImage2);
    if (helper->MaskableObject) helper->MaskableObject->SetActive(true);
}

void SetterUpgrade::Close(std::string_view key, int powerMoney, int value, int length) {
    HelperUpgradeUI* helper = Find(key);
    if (!helper) return;
    if (value >= length - 1) {
        MaxLengthState(key, powerMoney, value, length);
        return;
    }
    helper->DisableImage.ShowOn(helper->MainImage);
    if (helper->Button) helper->Button->SetEnabled(false);
    ShowLevel(*helper, value);
    if (helper->MoneyText) helper->MoneyText->text = std::to_string(powerMoney);
    if (helper->MainImage2) helper->DisableImage2.ShowOn(helper->MainImage2);
    if (helper->MaskableObject) helper->MaskableObject->SetActive(false);
}

// The price is not drawn, and the level is still shown. Open and Close do not write the font size
// or the interactable flags set here.
void SetterUpgrade::MaxLengthState(std::string_view key, int /*powerMoney*/, int value, int /*length*/) {
    HelperUpgradeUI* helper = Find(key);
    if (!helper) return;
    helper->DisableImage.ShowOn(helper->MainImage);
    if (helper->Button) helper->Button->interactable = false;
    ShowLevel(*helper, value);
    if (helper->MoneyText) {
        helper->MoneyText->text = "Max Lvl";
        helper->MoneyText->fontSize = cMaxFontSize;
    }
    if (helper->MainImage2) helper->DisableImage2.ShowOn(helper->MainImage2);
    if (helper->MaskableObject) helper->MaskableObject->SetActive(false);
    // Only the maximum blocks the free button; Close leaves it alone, so lacking money does not
    // disable it here.
    if (helper->FreeAd) helper->FreeAd->interactable = false;
}

} // namespace Zalt::Core
