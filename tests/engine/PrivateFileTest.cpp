// Files of the data folder: private modes whatever the umask, and damaged copies that never
// replace each other.
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PrivateFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Keeps only the permission bits, dropping the file type. If stat fails the test is marked failed
// and the zeroed struct gives 0.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info{};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets the umask for as long as it lives.
class Umask {
public:
    // umask returns the mask it replaces, which is kept for the destructor. The mask belongs to
    // the whole process, not to one thread.
    explicit Umask(mode_t mask) : mOld(::umask(mask)) {}
    // Also runs when an ASSERT leaves the test early, so later tests get the old mask back.
    ~Umask() { ::umask(mOld); }

private:
    mode_t mOld;
};

TEST(PrivateFileTest, TheDataFolderAndItsFilesArePrivateWhateverTheUmask) {
    TestSupport::TempFolder temp;
    // A mask of 0 takes no bits away, so a file or folder created with open permissions would show
    // them here.
    Umask open(0);
    const std::filesystem::path folder = temp.Path() / "share" / "weldrun";
    ASSERT_TRUE(Engine::DataFolder::Ensure(folder));
    EXPECT_EQ(ModeOf(folder), 0700u);
    // Ensure had to create the parent too, and it has to be just as private as the folder itself.
    EXPECT_EQ(ModeOf(temp.Path() / "share"), 0700u);

    Engine::Preferences prefs(folder / Engine::Preferences::cFileName);
    prefs.SetString("Save", "{}");
    prefs.Flush();
    EXPECT_EQ(ModeOf(prefs.File()), 0600u);

    std::string failure;
    const auto copy = Engine::PrivateFile::KeepDamagedCopy(folder, "Save", ".json", "text", failure);
    ASSERT_FALSE(copy.empty()) << failure;
    EXPECT_EQ(ModeOf(copy), 0600u);
}

TEST(PrivateFileTest, DamagedCopiesInTheSameSecondGetNamesOfTheirOwn) {
    TestSupport::TempFolder temp;
    std::vector<std::filesystem::path> copies;
    for (int i = 0; i < 3; ++i) {
        std::string failure;
        // Same folder, name and extension each time, in quick succession, so a time in the name
        // could not tell the copies apart.
        copies.push_back(Engine::PrivateFile::KeepDamagedCopy(temp.Path(), "Save", ".json", "copy " + std::to_string(i),
                                                              failure));
        ASSERT_FALSE(copies.back().empty()) << failure;
    }
    // Read only after all three exist, so a later copy that replaced an earlier one would show.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Read(copies[static_cast<size_t>(i)]), "copy " + std::to_string(i)) << "a later copy replaced it";
        EXPECT_EQ(copies[static_cast<size_t>(i)].extension(), ".json");
    }
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp.Path())) ++files;
    EXPECT_EQ(files, 3u) << "no temporary file is left behind";
}

} // namespace
