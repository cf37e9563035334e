#pragma once
#include <cstdint>

namespace Engine {

// Game time of the world. Advanced once at the start of each frame by frame time × time scale.
// Times are kept in double so long sessions do not drift; the frame values are float seconds.
class Clock {
public:
    // Game time is a sum of float frame times: a moment due at time T has come once Time() + this
    // reaches T (so 30 frames of 1/60 count as 0.5 s).
    static constexpr double cTimeEpsilon = 1e-6;

    double Time() const { return mTime; }               // game time since start, seconds
    double UnscaledTime() const { return mUnscaledTime; }
    float DeltaTime() const { return mDeltaTime; }       // scaled frame time of this frame
    float UnscaledDeltaTime() const { return mUnscaledDeltaTime; }
    float TimeScale() const { return mTimeScale; }       // = 1; 0 freezes game time and tweens
    void SetTimeScale(float scale) { mTimeScale = scale < 0.0f ? 0.0f : scale; }
    int64_t FrameCount() const { return mFrameCount; }   // frames started so far (1 in the first)
    int TargetFrameRate() const { return mTargetFrameRate; } // = 60; the window runner honours it
    void SetTargetFrameRate(int rate) { mTargetFrameRate = rate; }

    // Called by the world at the start of a frame with the real (or fixed) frame time.
    void BeginFrame(float unscaledDeltaTime) {
        mUnscaledDeltaTime = unscaledDeltaTime;
        mDeltaTime = unscaledDeltaTime * mTimeScale;
        mTime += mDeltaTime;
        mUnscaledTime += unscaledDeltaTime;
        ++mFrameCount;
    }

private:
    double mTime = 0.0;
    double mUnscaledTime = 0.0;
    float mDeltaTime = 0.0f;
    float mUnscaledDeltaTime = 0.0f;
    float mTimeScale = 1.0f;
    int64_t mFrameCount = 0;
    int mTargetFrameRate = 60;
};

} // namespace Engine
