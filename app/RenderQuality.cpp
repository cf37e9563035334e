/*
 * Averages frame intervals over short windows and moves one step at a time along a fixed table of
 * quality levels, where a higher index is coarser. Each closed window is judged late, on time or
 * in between, and only an unbroken stretch of on-time windows earns a step back up.
 */
#include "app/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace WeldRun {
namespace {

// Finest first. The scene's resolution goes first, then multisampling, then the buffer's own
// resolution (the UI's sharpness) last.
constexpr std::array<RenderQuality, 6> cLevels{{
    {2.0f, 1.0f, 4},
    {2.0f, 0.75f, 4},
    {2.0f, 0.75f, 0},
    {2.0f, 0.5f, 0},
    {1.5f, 0.5f, 0},
    {1.0f, 0.5f, 0},
}};

} // namespace

int RenderQualityGovernor::LevelCount() { return static_cast<int>(cLevels.size()); }

const RenderQuality& RenderQualityGovernor::Level(int level) {
    return cLevels[static_cast<size_t>(std::clamp(level, 0, LevelCount() - 1))];
}

bool RenderQualityGovernor::AddFrame(double intervalMs) {
    if (!std::isfinite(intervalMs) || intervalMs <= 0.0) return false;
    if (intervalMs > cStallMs) { // not the GPU's doing: start the window again
        mWindowMs = 0.0;
        mWindowFrames = 0;
        return false;
    }
    mWindowMs += intervalMs;
    // At 50 ms a frame the window closes on time after 10 frames; at 10 ms it closes on the count
    // after 30.
    if (++mWindowFrames < cWindowFrames && mWindowMs < cWindowMs) return false;
    const double mean = mWindowMs / mWindowFrames;
    const double window = mWindowMs;
    mWindowMs = 0.0;
    mWindowFrames = 0;

    if (mean > cLateMs) {
        // Only the first window after a step up can double the wait: 8 s, 16 s, 32 s, 64 s, then
        // the 120 s cap.
        if (mJustSteppedUp) mTryUpAfterMs = std::min(mTryUpAfterMs * 2.0, cLongestTryUpMs);
        mJustSteppedUp = false;
        mOnTimeMs = 0.0;
        if (mLevel + 1 >= LevelCount()) return false;
        ++mLevel;
        return true;
    }
    mJustSteppedUp = false;
    // A mean between the two limits, say 20 ms, keeps the level but restarts the on-time count.
    mOnTimeMs = mean <= cOnTimeMs ? mOnTimeMs + window : 0.0;
    if (mLevel == 0 || mOnTimeMs < mTryUpAfterMs) return false;
    mOnTimeMs = 0.0;
    mJustSteppedUp = true;
    --mLevel;
    return true;
}

} // namespace WeldRun
