#pragma once
#include "core/level/InGameService.h"

namespace Engine {
struct RaycastHit;
class Transform;
} // namespace Engine

namespace Zalt::InGame {

// The level's final sequence. The final weld hands it the character, the gems welded so far and
// the surface hit at each weld; the sequence does not act on them yet.
class InGameFinalManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameFinalManager)

    Engine::Routine Initialize() override;
    void FinalUpdate(Engine::Transform& character, float gems, const Engine::RaycastHit& hit);
};

} // namespace Zalt::InGame
