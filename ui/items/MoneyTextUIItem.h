#pragma once
#include "ui/framework/UIItem.h"

namespace Engine {
class Text;
}

namespace Zalt::Core {

class CoinBurst;
class HapticManager;

// A money balance shown as a plain whole number. A new balance is not jumped to: the number
// counts up or down to it while the counter is in view (a counter out of view, under the loading
// screen or under a panel of a canvas drawn above it, such as an offer, counts when it shows
// again), and money
// coming in first flies in as a burst of coins from the middle of the screen, the count starting
// with a pop and a light pulse as they arrive.
class MoneyTextUIItem : public UIItem {
public:
    static constexpr float cCountTime = 0.6f;     // seconds from the shown number to the new one
    static constexpr float cBurstInterval = 0.8f; // seconds: a stream of gains gets one burst

    void SetText(int money);
    int Shown() const { return _shown; }  // the number on screen now
    int Target() const { return _target; } // the balance it counts to
    bool IsCounting() const { return _shown != _target; }

    Engine::Text* _moneyText = nullptr; // editor data

protected:
    void Update() override;

private:
    bool InView() const;
    void Write(int money);
    void StartCount();

    int _shown = 0;
    int _from = 0;
    int _target = 0;
    bool _set = false;      // the first balance is shown as it is
    bool _pending = false;  // a new balance waits for the counter to come into view
    bool _bursting = false; // its coins are flying in
    float _elapsed = 0.0f;  // seconds into the count (negative: coins still flying in)
    float _sinceBurst = cBurstInterval;
    CoinBurst* _burst = nullptr;
    HapticManager* _hapticManager = nullptr;
    bool _servicesTaken = false;
};

} // namespace Zalt::Core
