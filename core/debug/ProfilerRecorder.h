#pragma once
#include "engine/core/Profiler.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Zalt::Core {

// The last samples (up to cMaxCapacity) of one profiler counter, taken once a frame.
class ProfilerRecorder {
public:
    static constexpr int cMaxCapacity = 32;

    void Start(const Engine::Profiler& profiler, std::string_view counter, int capacity) {
        mId = profiler.FindCounter(counter);
        mCapacity = capacity < 0 ? 0 : (capacity > cMaxCapacity ? cMaxCapacity : capacity);
        mCount = 0;
        mNext = 0;
        mRunning = true;
    }
    void Dispose() { mRunning = false; }
    bool Valid() const { return mRunning && static_cast<bool>(mId); }
    void Sample(const Engine::Profiler& profiler) {
        if (!Valid() || mCapacity == 0) return;
        mSamples[static_cast<size_t>(mNext)] = profiler.Counter(mId);
        mNext = (mNext + 1) % mCapacity;
        if (mCount < mCapacity) ++mCount;
    }
    double LastValue() const {
        if (mCount == 0) return 0.0;
        return mSamples[static_cast<size_t>((mNext + mCapacity - 1) % mCapacity)];
    }
    // The sum of the recorded samples over the capacity (not over the samples recorded so far).
    double Average() const {
        if (mCapacity == 0) return 0.0;
        double sum = 0.0;
        for (int i = 0; i < mCount; ++i)
            sum += mSamples[static_cast<size_t>(i)];
        return sum / mCapacity;
    }

private:
    Engine::CounterId mId;
    std::array<double, cMaxCapacity> mSamples{};
    int mCapacity = 0;
    int mCount = 0;
    int mNext = 0;
    bool mRunning = false;
};

} // namespace Zalt::Core
