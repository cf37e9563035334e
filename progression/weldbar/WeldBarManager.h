#pragma once
#include "core/services/Service.h"

namespace Engine {
class Transform;
}
namespace Zalt::InGame {
class WeldDirection;
}

namespace Zalt::Core {

// The weld bar beside the weld hand. The run calls it at each weld section's opening, each centre
// weld, the return to the money phase and each final weld; the bar itself does not fill yet, so
// these calls change nothing.
class WeldBarManager : public Service {
public:
    ZALT_CLASS_NAME(WeldBarManager)

    Engine::Routine Initialize() override;
    void OpenWeldBar(const InGame::WeldDirection* dir);
    void FillDiamond();
    void MoveUIDiamond();
    void CloseWeldBar();
    Engine::Transform* GetTempHand() const { return _tempHand; }

    Engine::Transform* _tempHand = nullptr;  // editor data: where the bar meets the weld hand
    Engine::Transform* _tempHand2 = nullptr; // editor data: where the diamonds fly to
};

} // namespace Zalt::Core
