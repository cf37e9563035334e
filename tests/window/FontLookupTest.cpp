// The UI's fonts come from fontconfig, with the DejaVu folder as the fallback.
#ifdef WELDRUN_HAS_WINDOW
#include "app/window/FontLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(FontLookupTest, FindsTheDejaVuFacesTheUiUses) {
    const WeldRun::FontLookup fonts;
    for (const auto& [pattern, file] : {std::pair{"DejaVu Sans:style=Book", "DejaVuSans.ttf"},
                                        std::pair{"DejaVu Sans:style=Bold", "DejaVuSans-Bold.ttf"}}) {
        const std::filesystem::path found = fonts.Find(pattern, "fallback.ttf");
        EXPECT_EQ(found.filename(), file) << pattern << ": " << found;
        EXPECT_TRUE(std::filesystem::is_regular_file(found)) << found;
    }
}

} // namespace
#endif
