#pragma once
#include "core/level/InGameService.h"
#include "engine/core/Math.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Zalt::InGame {

class InGameReadyToPlayManager;
class Money;

// The carried stack: notes in collection order that line up ahead of the character's stack
// position and follow it every frame.
class InGameCollectMoneyManager : public InGameService {
public:
    ZALT_CLASS_NAME(InGameCollectMoneyManager)

    Engine::Routine Initialize() override;

    void Add(Money* money);         // appends to the stack
    void RemoveStack(Money* money); // removes the first occurrence; a note not in it is ignored
    int Count() const { return static_cast<int>(_moneyList.size()); }
    // Index of the note in the stack, or -1.
    int IndexOf(const Money* money) const;

    // One frame of following: note 0 eases toward one _distRange ahead of the stack anchor, each
    // further note toward one _distRange ahead of the one before, all at note 0's height.
    void MoneyMovement();
    // (pos.x + offset.x, y, pos.z + offset.z).
    Engine::Vec3 GetStackPosition(const Engine::Vec3& pos, float y) const;
    // Pulses the notes from the newest down to note 0, 0.03 s apart; skips indices that the
    // stack no longer has.
    Engine::Routine WaveMoneyStackCor();

    std::vector<Money*> _moneyList; // the stack; entry 0 is the first note collected

    // Editor data.
    // The point the chain hangs from; when not set, the level character's stack position.
    Engine::Transform* _stackAnchor = nullptr;
    float _distLerpValue = 0.5f; // = 0.5; share of the way covered per second
    float _distRange = 1.0f;     // = 1 m between notes along z
    float _yStackPos = 1.0f;     // = 1; kept for the editor, unused

    static constexpr float cWaveStep = 0.03f; // seconds between two pulses of a wave

    // The value the money-stack indicator shows: 10 a carried note.
    int StackValue() const { return cNoteValue * Count(); }
    static constexpr int cNoteValue = 10;

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::Vec3 _distOffset{0.0f, 0.0f, 1.0f};
    Engine::WaitForSeconds _waveWait{cWaveStep};
    InGameReadyToPlayManager* _readyToPlay = nullptr;
};

} // namespace Zalt::InGame
