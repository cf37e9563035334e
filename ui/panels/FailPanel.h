#pragma once
#include "ui/framework/UIPanel.h"

namespace Zalt::Core {

class GameManager;
class ServiceManager;

// Shown when a run fails; its button retries the same level.
class FailPanel : public UIPanel {
public:
    void InitializePanels() override;
    void OnClickForFail(); // bound to the panel's button

private:
    ServiceManager* _serviceManager = nullptr;
    GameManager* _gameManager = nullptr;
};

} // namespace Zalt::Core
