#pragma once
#include "core/services/Service.h"

#include <string>

namespace Zalt::Core {

class ProfilerController;

// Debug settings of the main scene. The level override (_openDebugLevel) is switched off at
// start-up, so the game always plays the levels of the level order.
class DebugManager : public Service {
public:
    ZALT_CLASS_NAME(DebugManager)

    Engine::Routine Initialize() override; // waits for the end of the frame; the override goes off
    void GetDebugMod(bool& openDebugLevel, bool& debugLevelOrIndex, std::string& debugLevel,
                     int& debugLevelIndex) const;
    const std::string& GetGuiSkinForCheatboard() const { return _guiSkin; }

    // Editor data.
    bool _openDebugLevel = true;
    bool _debugLevelOrIndex = true;
    std::string _debugLevel; // a level asset key
    int _debugLevelIndex = 0;
    std::string _guiSkin; // the overlays' style name
    ProfilerController* _profilerController = nullptr;
    bool _showProfiler = false;

protected:
    void Awake() override;
};

} // namespace Zalt::Core
