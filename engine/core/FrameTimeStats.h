#pragma once
#include <array>
#include <cstdint>

namespace Engine {

// Mean, 99th percentile and worst of a run of frame times, in fixed memory: frames are counted in
// a histogram of 1 µs steps up to 20 ms and 100 µs steps up to 1 s (longer frames count as 1 s for
// the percentile; the worst and the mean stay exact). Adding a frame allocates nothing, so a
// runner can keep one for the whole run.
class FrameTimeStats {
public:
    void Add(double seconds);
    void Reset() { *this = FrameTimeStats(); }

    int64_t Frames() const { return mFrames; }
    double MeanSeconds() const { return mFrames ? mTotal / static_cast<double>(mFrames) : 0.0; }
    double WorstSeconds() const { return mWorst; }
    // The frame time that 99 % of the frames do not exceed (the upper edge of its step).
    double PercentileSeconds(double fraction) const;
    double P99Seconds() const { return PercentileSeconds(0.99); }

private:
    static constexpr int cFineSteps = 20000;  // 1 µs each: 0 to 20 ms
    static constexpr int cCoarseSteps = 9800; // 100 µs each: 20 ms to 1 s
    std::array<uint32_t, cFineSteps + cCoarseSteps> mCounts{};
    int64_t mFrames = 0;
    double mTotal = 0.0;
    double mWorst = 0.0;
};

} // namespace Engine
