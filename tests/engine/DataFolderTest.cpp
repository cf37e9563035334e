// The default data folder: the platform's place, under the name the game gives.
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
// The environment is changed only while the test's own thread is the only one running.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) mOld = old;
        if (value) ::setenv(name, value, 1); // NOLINT(concurrency-mt-unsafe)
        else ::unsetenv(name);               // NOLINT(concurrency-mt-unsafe)
    }
    ~ScopedVariable() {
        if (mOld) ::setenv(mName, mOld->c_str(), 1); // NOLINT(concurrency-mt-unsafe)
        else ::unsetenv(mName);                      // NOLINT(concurrency-mt-unsafe)
    }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

TEST(DataFolderTest, DefaultIsThePlatformsPlaceUnderTheGivenName) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An empty XDG_DATA_HOME counts as unset and falls through to HOME. With neither variable, the
    // folder lands in the current directory as "sample-data".
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/sample"},
        {"", "/home/p", "/home/p/.local/share/sample"},
        {nullptr, "/home/p", "/home/p/.local/share/sample"},
        {nullptr, nullptr, fs::current_path() / "sample-data"},
    };
    for (const Case& test : cases) {
        // Both variables are set before Default runs and restored at the end of each pass, so no
        // row sees another's values.
        const ScopedVariable xdg("XDG_DATA_HOME", test.xdg);
        const ScopedVariable home("HOME", test.home);
        EXPECT_EQ(Engine::DataFolder::Default("sample"), test.expected)
            << (test.xdg ? test.xdg : "(no XDG_DATA_HOME)") << ", " << (test.home ? test.home : "(no HOME)");
    }
}

} // namespace
