#pragma once
#include "core/level/InGameService.h"

namespace Zalt::InGame {

class InGameCharacterManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameCharacterManager)

    Engine::Routine Initialize() override;

    // Placeholders until the character is built: the run starts once (the start-of-level
    // upgrade panel closes) and the weld-machine index follows the saved Power level.
    void StartCharacter();
    bool IsStart() const { return _startCharacter; }
    void OpenWeldMachine(bool overrideIngame, int gunIndex, int rareIndex);
    int GetTempIndex() const { return _tempPower; }

    int _tempPower = 0; // index of the weld machine shown

private:
    bool _startCharacter = false;
};

} // namespace Zalt::InGame
