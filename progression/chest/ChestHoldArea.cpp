#include "progression/chest/ChestHoldArea.h"

#include "core/services/MainServices.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "progression/upgrade/UpgradeUIPanelForEnding.h"
#include "ui/framework/UIManager.h"

namespace Zalt::Core {

void ChestHoldArea::Start() {
    _button = GetGameObject().GetComponent<Engine::Button>();
    _panel = Services(*this).UI.FindPanel<UpgradeUIPanelForEnding>();
    if (!_button || !_panel)
        Engine::Log::Error("ChestHoldArea on '{}': needs a Button on its object and the UpgradeUIPanelForEnding panel",
                           GetGameObject().Name());
}

void ChestHoldArea::Update() {
    if (!_button || !_panel) return;
    const bool pressed = GetWorld().UI().IsPressed(*_button);
    if (pressed == _held) return;
    _held = pressed;
    if (_held)
        _panel->ChestTapAndHoldDown();
    else
        _panel->ChestTapAndHoldUp();
}

void ChestHoldArea::OnDisable() {
    // Hidden under a held finger once the chest has opened: the chest no longer reads the hold
    // (and its closing clears it), so only the area forgets the press.
    _held = false;
}

} // namespace Zalt::Core
