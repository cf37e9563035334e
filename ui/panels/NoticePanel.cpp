/*
 * Polls the save state from Update and shows a timed notice for damaged or unsaved progress.
 * Update picks the notice, Show fills and opens the panel and sets _hideAt, and later updates wait
 * for that time before closing it. One notice is up at a time, and each has a flag that keeps it
 * from repeating while its condition stays true.
 */
#include "ui/panels/NoticePanel.h"

#include "core/save/DataManager.h"
#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"

namespace Zalt::Core {

void NoticePanel::InitializePanels() {
    UIPanel::InitializePanels();
    _dataManager = &Services(*this).Data;
    _preferences = &GetWorld().Prefs();
}

std::string NoticePanel::SaveFailureWords(std::string_view failure) {
    struct Reason {
        std::string_view fragment, words;
    };
    static constexpr Reason cReasons[] = {
        {"No space left", "the device's storage is full"},
        {"Disk quota", "the storage allowed to the game is used up"},
        {"Read-only", "the game's folder is read-only"},
        {"Permission denied", "the game may not write to its folder"},
        {"symbolic link", "its save file is a link the game leaves alone"},
        {"cannot be kept aside", "a damaged save is in the way"},
    };
    // The first fragment found wins, and case matters: "No space left on device" gives "the
    // device's storage is full".
    for (const Reason& reason : cReasons)
        if (failure.find(reason.fragment) != std::string_view::npos) return std::string(reason.words);
    return "the save file cannot be written";
}

void NoticePanel::Update() {
    if (!_preferences) return;
    const double now = GetWorld().GetClock().UnscaledTime();
    if (_hideAt >= 0.0) {
        if (now < _hideAt) return;
        // There is no return after closing, so a waiting notice can open in this same update: one
        // shown at 10.0 closes at 16.0 and the next runs to 22.0.
        _hideAt = -1.0;
        ClosePanel();
    }
    if (!_damagedShown && (_dataManager->SaveWasDamaged() || !_preferences->DamagedCopy().empty())) {
        _damagedShown = true;
        Show("SAVE DAMAGED", "Your saved progress could not be read.\nA copy of it was kept.");
    } else if (!_unsavedShown && !_preferences->SaveFailure().empty()) {
        _unsavedShown = true;
        Show("PROGRESS NOT SAVED",
             "Your progress cannot be saved:\n" + SaveFailureWords(_preferences->SaveFailure()) + ".");
    }
}

void NoticePanel::Show(std::string_view title, std::string message) {
    if (_title) _title->text.assign(title);
    if (_message) _message->text = std::move(message);
    OpenPanel();
    // Over the game, never in its way: the notice takes no taps.
    if (_canvasGroup) {
        // Must follow OpenPanel, which switches both of these on together with the alpha.
        _canvasGroup->interactable = false;
        _canvasGroup->blocksRaycasts = false;
    }
    _hideAt = GetWorld().GetClock().UnscaledTime() + cShowSeconds;
}

} // namespace Zalt::Core
