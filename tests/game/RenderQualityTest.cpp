// The browser's render quality follows the real frame interval: late frames step it down at
// once, a long run on time steps it up again, and a step up that made frames late waits twice as
// long before the next try.
#include "app/RenderQuality.h"

#include <gtest/gtest.h>

#include <cmath>

using WeldRun::RenderQualityGovernor;

namespace {

// Feeds frames of `intervalMs` for `seconds`; the number of level changes.
int Feed(RenderQualityGovernor& governor, double intervalMs, double seconds) {
    int changes = 0;
    for (double time = 0.0; time < seconds * 1000.0; time += intervalMs)
        if (governor.AddFrame(intervalMs)) ++changes;
    return changes;
}

TEST(RenderQuality, LateFramesStepTheQualityDownAndFramesOnTimeBringItBack) {
    RenderQualityGovernor governor;
    EXPECT_EQ(governor.CurrentLevel(), 0);
    EXPECT_EQ(governor.Current().maxPixelRatio, 2.0f) << "even the finest quality caps the buffer at 2";
    Feed(governor, 16.7, 30.0);
    EXPECT_EQ(governor.CurrentLevel(), 0) << "60 fps keeps the finest quality";

    // 5 fps (a 3x phone in software): within a few seconds down to the coarsest, and no further.
    Feed(governor, 200.0, 4.0);
    EXPECT_EQ(governor.CurrentLevel(), RenderQualityGovernor::LevelCount() - 1);
    EXPECT_EQ(governor.Current().maxPixelRatio, 1.0f);
    EXPECT_LT(governor.Current().sceneScale, 1.0f);
    EXPECT_EQ(governor.Current().sceneSamples, 0);

    // On time again: one step up after 8 s, not before.
    Feed(governor, 16.7, 7.0);
    EXPECT_EQ(governor.CurrentLevel(), RenderQualityGovernor::LevelCount() - 1);
    Feed(governor, 16.7, 1.5);
    EXPECT_EQ(governor.CurrentLevel(), RenderQualityGovernor::LevelCount() - 2);

    // That step made frames late: back down at once, and the next try waits 16 s.
    Feed(governor, 30.0, 0.6);
    EXPECT_EQ(governor.CurrentLevel(), RenderQualityGovernor::LevelCount() - 1);
    Feed(governor, 16.7, 12.0);
    EXPECT_EQ(governor.CurrentLevel(), RenderQualityGovernor::LevelCount() - 1);
    Feed(governor, 16.7, 5.0);
    EXPECT_EQ(governor.CurrentLevel(), RenderQualityGovernor::LevelCount() - 2);
}

TEST(RenderQuality, StallsAndNonsenseAreNotJudged) {
    RenderQualityGovernor governor;
    // A hidden page's gap, a level load, a clock that went back: no step down.
    for (const double interval : {5000.0, 300.0, -16.0, 0.0, std::nan(""), static_cast<double>(INFINITY)})
        EXPECT_FALSE(governor.AddFrame(interval)) << interval;
    Feed(governor, 16.7, 2.0);
    EXPECT_EQ(governor.CurrentLevel(), 0);
    // Each level's figures are sane, and levels out of range clamp.
    for (int level = -1; level <= RenderQualityGovernor::LevelCount(); ++level) {
        const WeldRun::RenderQuality& quality = RenderQualityGovernor::Level(level);
        EXPECT_TRUE(quality.maxPixelRatio >= 1.0f && quality.maxPixelRatio <= 2.0f);
        EXPECT_TRUE(quality.sceneScale > 0.25f && quality.sceneScale <= 1.0f);
    }
}

} // namespace
