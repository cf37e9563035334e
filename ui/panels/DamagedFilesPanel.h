#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class GameManager;

// Shown over the loading screen when neither the level nor the fallback level can be read:
// the game's files are damaged. The save is left as it was; the button tries the level again.
class DamagedFilesPanel : public UIPanel {
public:
    void InitializePanels() override;
    void OnClickRetry(); // bound to the panel's button

private:
    GameManager* _gameManager = nullptr;
};

} // namespace Zalt::Core
