#pragma once

namespace WeldRun {

// How finely a browser frame is drawn: the drawing buffer's pixels per CSS pixel (capped), the
// fraction of that buffer the 3D scene is drawn at before it is stretched over it (the UI is
// always drawn at the buffer's own resolution, so texts stay sharp), and the scene's
// multisampling.
struct RenderQuality {
    float maxPixelRatio = 2.0f;
    float sceneScale = 1.0f;
    int sceneSamples = 4;
};

// Picks the render quality from the real frame interval (requestAnimationFrame to
// requestAnimationFrame), so a slow GPU keeps its frame rate: a run of late frames steps the
// quality down at once, a long run of frames on time tries the next step up, and a step up that
// made frames late is tried again only after twice as long. Pure arithmetic, no clock of its own.
class RenderQualityGovernor {
public:
    static constexpr double cLateMs = 1000.0 / 45.0;   // a window's mean above this: frames run late
    static constexpr double cOnTimeMs = 1000.0 / 55.0; // at or below this: on time
    static constexpr double cWindowMs = 500.0;         // frames are judged over this much time...
    static constexpr int cWindowFrames = 30;           // ...or this many frames, what comes first
    static constexpr double cStallMs = 250.0;          // a longer interval (hidden page, a level load) is not judged
    static constexpr double cFirstTryUpMs = 8000.0;    // on time this long: try a step up
    static constexpr double cLongestTryUpMs = 120000.0;

    static int LevelCount();
    static const RenderQuality& Level(int level); // 0 is the finest

    // One frame's interval, milliseconds. True when the level changed.
    bool AddFrame(double intervalMs);
    int CurrentLevel() const { return mLevel; }
    const RenderQuality& Current() const { return Level(mLevel); }

private:
    int mLevel = 0;
    double mWindowMs = 0.0;
    int mWindowFrames = 0;
    double mOnTimeMs = 0.0;          // time on time since the last change
    double mTryUpAfterMs = cFirstTryUpMs;
    bool mJustSteppedUp = false;     // the window after a step up tells whether it held
};

} // namespace WeldRun
