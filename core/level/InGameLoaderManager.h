#pragma once
#include "core/level/InGameService.h"

#include <string_view>
#include <vector>

namespace Zalt::InGame {

// Starts a level: under the loading screen it initialises the level's services one at a time
// in a fixed order, then closes the loading screen.
class InGameLoaderManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameLoaderManager)

    Engine::Routine Initialize() override;
    bool GetInGameLoadingFinish() const { return _inGameLoadingFinish; }
    const std::vector<std::string_view>& Initialized() const { return _initialized; }

protected:
    void Start() override;

private:
    bool _inGameLoadingFinish = false;
    std::vector<std::string_view> _initialized;
};

} // namespace Zalt::InGame
