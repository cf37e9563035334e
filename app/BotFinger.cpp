/*
 * Holds at most one event per finger between polls: Press, MoveTo and Lift store it, and Poll
 * feeds it to the tracker, which then lists the touches. A second event before the next Poll is
 * dropped.
 */
#include "app/BotFinger.h"

namespace WeldRun {

void BotFinger::Press(int finger, Engine::Vec2 position) {
    if (finger < 0 || finger >= cFingers || mDown[finger] || mPending[finger].set) return;
    mDown[finger] = true;
    mPosition[finger] = position;
    mPending[finger] = {true, Engine::TouchPhase::Began};
}

void BotFinger::MoveTo(int finger, Engine::Vec2 position) {
    if (!IsDown(finger) || mPending[finger].set) return;
    mPosition[finger] = position;
    mPending[finger] = {true, Engine::TouchPhase::Moved};
}

void BotFinger::Lift(int finger) {
    // The position is left alone, so the ended touch is reported where the finger last was.
    if (!IsDown(finger) || mPending[finger].set) return;
    mDown[finger] = false;
    mPending[finger] = {true, Engine::TouchPhase::Ended};
}

void BotFinger::Poll(const Engine::Clock&, std::vector<Engine::Touch>& touches) {
    mTracker.BeginFrame();
    for (int finger = 0; finger < cFingers; ++finger) {
        if (!mPending[finger].set) continue;
        mTracker.Apply(finger, mPending[finger].phase, mPosition[finger], "autoplay bot");
        mPending[finger].set = false;
    }
    mTracker.Collect(touches);
}

} // namespace WeldRun
