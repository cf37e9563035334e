// The slot pool under the asset requests, routines, tweens and colliders: stale ids, reuse with a
// new generation, the order slots are handed out in, and a bounded capacity.
#include "engine/core/SlotPool.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Pool = Engine::SlotPool<std::string, 4>;

TEST(SlotPoolTest, AReleasedSlotIsStaleAndItsReuseHasANewGeneration) {
    Pool pool;
    const Engine::SlotId first = pool.Acquire();
    ASSERT_TRUE(first);
    // The index alone cannot tell a stale id from a live one; Find takes the whole id, generation
    // included, and gives null for a stale one.
    pool[first.index] = "first";
    EXPECT_TRUE(pool.IsLive(first));
    ASSERT_NE(pool.Find(first), nullptr);
    EXPECT_EQ(*pool.Find(first), "first");

    pool.Release(first.index);
    EXPECT_FALSE(pool.IsLive(first));
    EXPECT_EQ(pool.Find(first), nullptr);
    EXPECT_EQ(pool.LiveCount(), 0u);

    const Engine::SlotId again = pool.Acquire();
    EXPECT_EQ(again.index, first.index) << "the last released slot is reused";
    EXPECT_NE(again.generation, first.generation);
    EXPECT_TRUE(pool.IsLive(again));
    EXPECT_FALSE(pool.IsLive(first)) << "the old id stays stale after the reuse";
    EXPECT_FALSE(pool.IsLive(Engine::SlotId{})) << "the empty id names nothing";
    EXPECT_FALSE(pool.IsLive(Engine::SlotId{1000, 1})) << "an index past the slots made";
}

TEST(SlotPoolTest, NewSlotsGoLowestFirstAndReleasedOnesLastInFirstOut) {
    Pool pool;
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(pool.Acquire().index, i); // over a page boundary
    pool.Release(4);
    pool.Release(1);
    // Released slots are used up first, the latest first: 1, then 4. With none left the next is a
    // new slot, 6, since 0 to 5 were made before. Seven are live then, 0 to 6.
    EXPECT_EQ(pool.Acquire().index, 1u);
    EXPECT_EQ(pool.Acquire().index, 4u);
    EXPECT_EQ(pool.Acquire().index, 6u);
    EXPECT_EQ(pool.LiveCount(), 7u);
}

TEST(SlotPoolTest, SlotsStayInPlaceAsMoreAreMadeAndACapacityBoundsThem) {
    Pool pool(5);
    const Engine::SlotId first = pool.Acquire();
    std::string* kept = pool.Find(first);
    // Five slots need a second page of four, so this checks the pointer across a page being added.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(pool.Acquire());
    EXPECT_EQ(pool.Find(first), kept) << "a slot never moves";
    EXPECT_FALSE(pool.Acquire()) << "the sixth is refused: at most five at once";
    EXPECT_EQ(pool.LiveCount(), 5u);
    pool.Release(2);
    EXPECT_EQ(pool.Acquire().index, 2u) << "a release makes room again";
    EXPECT_FALSE(pool.Acquire());

    Pool reserved(3);
    // The request for 100 is cut to the capacity of 3, and slots are made in whole pages of four,
    // hence 4. Size counts slots made, not slots in use.
    reserved.Reserve(100);
    EXPECT_EQ(reserved.Size(), 4u) << "Reserve makes no more than the capacity asks (one page here)";
}

} // namespace
