/*
 * Shows or hides the level label at start as the UI settings say, and builds its text from the
 * settings' word, the number and an optional name.
 */
#include "ui/items/LevelIndicatorTextUIItem.h"

#include "core/level/GameManager.h"
#include "core/services/MainServices.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace Zalt::Core {

void LevelIndicatorTextUIItem::InitializeUIItems() {
    _gameManager = &Services(*this).Game;
    _uiSettings = &_gameManager->GetSettings().UISettings;
    if (_uiSettings->ShowLevelIndicator)
        OpenItem();
    else
        CloseItem();
}

void LevelIndicatorTextUIItem::SetText(int level, std::string_view name) {
    if (!_moneyText) return;
    // Before InitializeUIItems has run there are no settings to read, so the word falls back to
    // LVL: level 12 without a name gives "LVL 12".
    const std::string& word = _uiSettings ? _uiSettings->LevelNameLevelIndicator : std::string("LVL");
    if (name.empty())
        _moneyText->text = fmt::format("{0} {1}", word, level);
    else
        _moneyText->text = fmt::format("{0} {1} \u00b7 {2}", word, level, name);
}

} // namespace Zalt::Core
