// The state dump's sections: a level's services add theirs when the next level is built, before
// the old level is destroyed, so the old ones must not take the new sections with them.
#include "engine/debug/StateDump.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

namespace {

TEST(StateDumpTest, AnOwnerRemovesOnlyTheSectionItStillOwns) {
    Engine::StateDump dump;
    int oldLevel = 0;
    int newLevel = 0;
    dump.AddSection(
        "character", [] { return nlohmann::json("old"); }, &oldLevel);
    dump.AddSection(
        "character", [] { return nlohmann::json("new"); }, &newLevel);
    dump.RemoveSection("character", &oldLevel);
    EXPECT_EQ(dump.Build()["character"], "new");

    dump.RemoveSection("character", &newLevel);
    EXPECT_FALSE(dump.Build().contains("character"));

    dump.AddSection("audio", [] { return nlohmann::json(1); });
    dump.RemoveSection("audio"); // no owner: whoever added it
    EXPECT_TRUE(dump.Build().empty());
}

} // namespace
