#pragma once
#include "core/level/InGameService.h"

#include <unordered_map>
#include <vector>

namespace Engine {
class Collider;
}

namespace Zalt::InGame {

class Clamp;

// The level's clamp zones, looked up by their trigger collider, and the level's initial sideways
// limits (copied into each money note as it is activated).
class InGameClampManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameClampManager)

    // Registers every zone of ClampList under its Collider (later entries win on a shared
    // collider; zones without one are skipped with an error), then waits for the end of the frame.
    Engine::Routine Initialize() override;

    // The limits of the zone registered under col. False, with min and max untouched, when col is
    // not a registered zone.
    bool GetMinMax(const Engine::Collider* col, float& min, float& max) const;

    // Editor data.
    std::vector<Clamp*> ClampList;
    float _initClampValMin = -2.0f; // metres, world x
    float _initClampValMax = 2.0f;

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    std::unordered_map<const Engine::Collider*, Clamp*> _myDictionary;
};

} // namespace Zalt::InGame
