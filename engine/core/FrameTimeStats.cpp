/*
 * Sorts frame times into histogram steps as they arrive and finds a percentile by walking the
 * steps upwards until enough frames are covered.
 */
#include "engine/core/FrameTimeStats.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void FrameTimeStats::Add(double seconds) {
    seconds = std::max(seconds, 0.0);
    const double micros = seconds * 1e6;
    int step;
    // 16700.4 µs lands in step 16700; 25050 µs lands in 20000 + 50 = step 20050.
    if (micros < cFineSteps)
        step = static_cast<int>(micros);
    else
        step = cFineSteps + std::min(static_cast<int>((micros - cFineSteps) / 100.0), cCoarseSteps - 1);
    ++mCounts[static_cast<size_t>(step)];
    ++mFrames;
    mTotal += seconds;
    mWorst = std::max(mWorst, seconds);
}

double FrameTimeStats::PercentileSeconds(double fraction) const {
    if (mFrames == 0) return 0.0;
    const auto wanted = static_cast<int64_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(mFrames)));
    int64_t seen = 0;
    for (size_t step = 0; step < mCounts.size(); ++step) {
        seen += mCounts[step];
        // At least one frame must be seen, so a fraction of 0 gives the first occupied step.
        if (seen < std::max<int64_t>(wanted, 1)) continue;
        const double upperMicros = step < static_cast<size_t>(cFineSteps)
                                       ? static_cast<double>(step + 1)
                                       : cFineSteps + 100.0 * static_cast<double>(step - cFineSteps + 1);
        // The step's upper edge can lie above the longest frame recorded, so the worst caps it.
        return std::min(upperMicros * 1e-6, mWorst);
    }
    return mWorst;
}

} // namespace Engine
