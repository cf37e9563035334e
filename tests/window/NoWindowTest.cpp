/*
 * Gives a build without a window one skipped test, so the gap shows.
 */
#include <gtest/gtest.h>

#ifndef WELDRUN_HAS_WINDOW
TEST(Window, NeedsTheWindowBuild) {
    GTEST_SKIP() << "this build has no window (WELDRUN_WINDOW=OFF or its libraries are missing): window tests skipped";
}
#endif
