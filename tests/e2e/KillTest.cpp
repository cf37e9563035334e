// End to end: a long scripted run of many levels, killed with SIGKILL at 50 seeded moments.
// After every kill the stored preferences and the save store inside them must read whole, the
// level must never go back, and the next start must resume at the stored level.
#include "support/GameRun.h"
#include "support/WorldFixture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace {

using nlohmann::json;

// Wins and leaves the win panel over and over: a level every 0.3 s of game time. The state is
// dumped once the first level plays, so each run shows where it resumed.
std::string ManyLevelsScript(const std::filesystem::path& startDump) {
    json actions = json::array({{{"at", 0.4}, {"command", "dump"}, {"argument", startDump.string()}}});
    for (int k = 0; k < 400; ++k) {
        actions.push_back({{"at", 0.5 + 0.3 * k}, {"command", "win"}});
        actions.push_back({{"at", 0.6 + 0.3 * k}, {"command", "next"}});
    }
    return json{{"actions", actions}}.dump();
}

int StoredLevel(const std::filesystem::path& data) {
    const json store = TestSupport::StoredSaveStore(data); // throws when either text is torn
    return TestSupport::SavedValue(store, "ID", "Level").get<int>();
}

TEST(KillTest, FiftyKillsNeverDamageTheSaveNorTakeProgressBack) {
    TestSupport::TempFolder work;
    const auto data = work.Path() / "data";
    const auto startDump = work.Path() / "start.json";
    const auto script = work.Path() / "levels.json";
    TestSupport::WriteFile(script, ManyLevelsScript(startDump));

    std::mt19937 moments(18); // the same 50 moments on every run of the test
    std::uniform_int_distribution<int> afterMs(60, 450);
    int stored = 1;
    int resumedChecks = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::filesystem::remove(startDump);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string dataDir = data.string(), scriptFile = script.string();
            if (!::freopen("/dev/null", "w", stderr)) ::_exit(126);
            ::execl(WELDRUN_BINARY, WELDRUN_BINARY, "--headless", "--frames", "100000", "--data-dir", dataDir.c_str(),
                    "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs(moments)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before its kill: make the script longer";

        if (std::filesystem::exists(startDump)) {
            json dump;
            // A dump cut off by the kill is not the save's concern.
            if (json::accept(TestSupport::ReadFile(startDump))) {
                dump = json::parse(TestSupport::ReadFile(startDump));
                EXPECT_EQ(dump["level"]["level"].get<int>(), stored) << "the start did not resume at the stored level";
                ++resumedChecks;
            }
        }
        if (!std::filesystem::exists(data / "preferences.json")) continue; // killed before the first save
        int now = 0;
        ASSERT_NO_THROW(now = StoredLevel(data)) << TestSupport::ReadFile(data / "preferences.json");
        EXPECT_GE(now, stored) << "progress went back";
        stored = now;
    }
    EXPECT_GT(stored, 5) << "the runs should have got somewhere";
    EXPECT_GT(resumedChecks, 25) << "most starts should have been seen resuming";
}

} // namespace
