// The analytics log in the data folder: private whatever the umask, and never left with a torn
// line when the disk fills mid-write.
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "publisher/AnalyticsLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Takes the file as raw bytes, so the string's size is the file's size, which the size limit below
// is worked out from. A file that cannot be opened gives an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AnalyticsLogFileTest, TheLogIsPrivateWhateverTheUmask) {
    TestSupport::TempFolder temp;
    // A umask of 0 strips no permission bits, so the mode checked below can come only from the log
    // itself. The old mask returns before the assertion, so a failed open cannot leave it changed
    // for later tests.
    const mode_t old = ::umask(0);
    auto& log = Pelinor::AnalyticsLog::Instance();
    const bool opened = log.Open(temp.Path() / Pelinor::AnalyticsLog::cFileName, nullptr);
    ::umask(old);
    ASSERT_TRUE(opened);
    log.Write(Pelinor::AnalyticsService::Pelinor, "event", "x", 1, {});
    log.Close();
    struct stat info{};
    ASSERT_EQ(::stat((temp.Path() / Pelinor::AnalyticsLog::cFileName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AnalyticsLogFileTest, AWriteCutShortLeavesOnlyWholeLines) {
    TestSupport::TempFolder temp;
    const std::filesystem::path file = temp.Path() / Pelinor::AnalyticsLog::cFileName;
    auto& log = Pelinor::AnalyticsLog::Instance();
    ASSERT_TRUE(log.Open(file, nullptr));
    log.Write(Pelinor::AnalyticsService::Pelinor, "event", "first", 1, {});
    const std::string before = Read(file);
    ASSERT_FALSE(before.empty());

    // A file size limit a few bytes past the end stands in for a disk that fills mid-line.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    rlimit tight = old;
    tight.rlim_cur = before.size() + 20;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    Engine::Log::Capture capture;
    // The 200-character name alone is longer than the 20 bytes left, so this line cannot fit
    // whole.
    log.Write(Pelinor::AnalyticsService::Pelinor, "event", std::string(200, 'x'), 2, {});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_TRUE(capture.Contains("analytics: cannot write", Engine::Log::Level::Error));
    EXPECT_EQ(Read(file), before) << "the torn line is cut back off";
    log.Write(Pelinor::AnalyticsService::Pelinor, "event", "third", 3, {});
    log.Close();
    const std::string after = Read(file);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(after.rfind(before, 0), 0u);
    EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 2);
}

} // namespace
