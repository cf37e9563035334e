#pragma once
#include "ui/framework/UIPanel.h"

#include <string>
#include <string_view>

namespace Engine {
class Preferences;
class Text;
} // namespace Engine

namespace Zalt::Core {

class DataManager;

// A short notice over the game, in the panels' style, that takes no taps and goes by itself after
// cShowSeconds: the saved progress could not be read (a copy was kept), or progress cannot be
// saved (and why: the disk is full, the folder is read-only, ...). Each is shown once a run; the
// log has the details.
class NoticePanel : public UIPanel {
public:
    static constexpr double cShowSeconds = 6.0;

    void InitializePanels() override;

    // The player's words for a save failure's text (the system's reason in it).
    static std::string SaveFailureWords(std::string_view failure);

    Engine::Text* _title = nullptr;   // editor data
    Engine::Text* _message = nullptr; // editor data

protected:
    void Update() override;

private:
    void Show(std::string_view title, std::string message);

    DataManager* _dataManager = nullptr;
    Engine::Preferences* _preferences = nullptr;
    bool _damagedShown = false;
    bool _unsavedShown = false;
    double _hideAt = -1.0; // unscaled time; below 0: not showing
};

} // namespace Zalt::Core
