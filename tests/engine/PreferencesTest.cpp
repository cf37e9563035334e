/*
 * These tests cover how preferences are kept in one JSON file of text values: loading, saving, and
 * what happens when the file is missing, damaged, too large, a link or impossible to write. A
 * Preferences object reads its file in the constructor, answers from memory, and saves through a
 * writer that Flush waits for. So a test flushes or destroys the object before it looks at the
 * disk, and opens a second one to prove what was stored. Log::Capture has to exist before the
 * object under test, because loading already logs. Folder listings are compared whole, which also
 * catches stray temporary files.
 */
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Replaces the whole content of the file. The stream closes on return, so the text is there before
// the caller opens the file again. Binary mode keeps the bytes exactly as given.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A file that cannot be opened gives an empty string, the same as an empty file, so callers
// establish the file's name first.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Directory order is unspecified, so the names are sorted to make comparisons stable. Subfolders
// are listed but not entered, and a missing folder throws.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PreferencesTest : public TestSupport::WorldFixture {};

TEST_F(PreferencesTest, ValuesSurviveARestartAndLeaveNoTemporaryFiles) {
    // The value is itself JSON, so its quotes have to be escaped in the file and come back
    // unchanged, still as text and not as a nested object.
    const std::string save = R"({"SD":[],"ID":[{"K":"Level","V":3}],"BD":[{"K":"Sound","V":true}]})";
    World().Prefs().SetString("Save", save);
    World().Prefs().SetString("Other", "line\none \"quoted\" ünï");
    World().Prefs().SetString("Gone", "x");
    World().Prefs().DeleteKey("Gone");
    World().Prefs().SetString("Save", save); // unchanged
    Restart();

    Preferences& prefs = World().Prefs();
    EXPECT_EQ(prefs.File(), DataPath() / Preferences::cFileName);
    EXPECT_EQ(prefs.GetString("Save"), save);
    EXPECT_EQ(prefs.GetString("Other"), "line\none \"quoted\" ünï");
    EXPECT_FALSE(prefs.HasKey("Gone"));
    EXPECT_EQ(prefs.GetString("Gone", "fallback"), "fallback");
    EXPECT_EQ(prefs.Count(), 2u);
    EXPECT_EQ(FileNames(DataPath()), std::vector<std::string>{Preferences::cFileName});

    prefs.DeleteAll();
    Restart();
    // Clearing everything leaves the file in place with no entries; the listing below still
    // expects its name.
    EXPECT_EQ(World().Prefs().Count(), 0u);
    EXPECT_EQ(FileNames(DataPath()), std::vector<std::string>{Preferences::cFileName});
}

TEST(PreferencesFileTest, MissingFileOrFolderReadsAsEmptyWithoutError) {
    TestSupport::TempFolder folder;
    Log::Capture capture;
    // Neither path exists yet. Loading has to treat that as a normal first start, so not even a
    // lesser log line is allowed.
    Preferences missingFile(folder.Path() / Preferences::cFileName);
    Preferences missingFolder(folder.Path() / "not" / "yet" / Preferences::cFileName);
    EXPECT_EQ(missingFile.Count(), 0u);
    EXPECT_EQ(missingFolder.Count(), 0u);
    EXPECT_TRUE(capture.Lines().empty());

    missingFolder.SetString("k", "v"); // creates the data folder
    missingFolder.Flush();
    // A new object has to read the value from disk; missingFolder itself would answer from memory
    // and prove nothing about the save.
    EXPECT_EQ(Preferences(missingFolder.File()).GetString("k"), "v");
    EXPECT_EQ(capture.Count(Log::Level::Error), 0u);
}

TEST(PreferencesFileTest, DamagedFileIsKeptAsideAndReadsAsEmpty) {
    // Each text has to be rejected as a whole. In the last one "Save" is a valid entry, yet the
    // number beside it makes the count 0 instead of 1.
    const std::vector<std::string> damaged = {
        "",                             // empty
        "{\"Save\": \"abc\"",           // cut short
        "not json at all",              //
        "[\"Save\", \"abc\"]",          // not an object
        "{\"Save\": \"ok\", \"Money\": 5}", // a value that is not a text
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        TestSupport::TempFolder folder;
        const fs::path file = folder.Path() / Preferences::cFileName;
        WriteFile(file, text);

        // The capture starts before the constructor, which does the loading and logs the single
        // error expected below.
        Log::Capture capture;
        Preferences prefs(file);
        EXPECT_EQ(prefs.Count(), 0u);
        ASSERT_EQ(capture.Count(Log::Level::Error), 1u);
        const std::string& line = capture.Lines()[0].text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;

        std::vector<std::string> names = FileNames(folder.Path());
        // One name means the damaged file was moved, not copied: the original name is free again
        // for the next save.
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with("preferences.json.damaged-")) << names[0];
        const fs::path aside = folder.Path() / names[0];
        EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
        EXPECT_EQ(ReadFile(aside), text);

        // The next save writes a fresh file and leaves the damaged copy alone.
        prefs.SetString("Save", "{}");
        prefs.Flush();
        EXPECT_EQ(ReadFile(aside), text);
        EXPECT_EQ(Preferences(file).GetString("Save"), "{}");
    }
}

TEST(PreferencesFileTest, TwoDamagedStartsKeepTwoCopies) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    Log::Capture capture;
    WriteFile(file, "first damage");
    { const Preferences first{file}; }
    // The first start moved its file aside, so this creates a new one under the original name.
    WriteFile(file, "second damage");
    { const Preferences second{file}; }
    const std::vector<std::string> names = FileNames(folder.Path());
    ASSERT_EQ(names.size(), 2u);
    std::vector<std::string> contents = {ReadFile(folder.Path() / names[0]), ReadFile(folder.Path() / names[1])};
    // Which copy sorts first by name is not part of the rule, so the contents are sorted before
    // they are compared.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// The data folder's lock holder removes what a save cut short left; the real file is the old one.
TEST(PreferencesFileTest, LeftoverTemporaryFilesAreIgnoredAndRemovedAtTheNextStart) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    WriteFile(file, R"({"Save":"old"})");
    WriteFile(folder.Path() / "preferences.json.4242-3.tmp", R"({"Save":"half wri)");
    // The result is the number of files removed: the one .tmp file counts, preferences.json does
    // not. Cleaning up is a call of its own, made here before the preferences are loaded.
    EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder.Path()), 1);
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetString("Save"), "old");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{Preferences::cFileName});
}

// Two writers on one file (two games before the folder lock, or a save racing a copy): each
// writes a temporary file of its own, so the file is always one whole text.
TEST(PreferencesFileTest, TwoWritersOnOneFileNeverLeaveItTorn) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    // The lengths differ widely, so a short text written over part of a long one would leave
    // trailing bytes that do not parse.
    const std::string longer(20000, 'a'), shorter(10, 'b');
    std::thread other([&] {
        // An empty string means the write succeeded. A failed ASSERT here leaves only the lambda,
        // not the test.
        for (int i = 0; i < 100; ++i) ASSERT_EQ(Preferences::WriteFileAtomically(file, "{\"Save\": \"" + longer + "\"}"), "");
    });
    int whole = 0;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Preferences::WriteFileAtomically(file, "{\"Save\": \"" + shorter + "\"}"), "");
        nlohmann::json json;
        std::string error;
        // The other thread may have replaced the file since the write above. Either text counts as
        // whole, so all 100 reads have to parse.
        if (ReadJsonFile(file, json, error)) ++whole;
    }
    // The thread uses file and longer by reference, and the listing below is only settled once
    // both writers have stopped.
    other.join();
    EXPECT_EQ(whole, 100) << "a torn file was seen";
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{Preferences::cFileName});
}

TEST(PreferencesFileTest, AFileOverTheLimitIsNotReadButKeptAside) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    // 9 characters before the value, 5000 in it and 2 after make 5011 bytes, over the 4096 passed
    // below. The JSON is valid, so only its size can be the reason for refusing it.
    const std::string text = R"({"Save":")" + std::string(5000, 'x') + R"("})";
    WriteFile(file, text);
    Log::Capture capture;
    Preferences prefs(file, 4096);
    EXPECT_EQ(prefs.Count(), 0u);
    ASSERT_EQ(capture.Count(Log::Level::Error), 1u);
    EXPECT_TRUE(capture.Contains("'" + file.string() + "' is " + std::to_string(text.size()) +
                                     " bytes, over the limit of 4096 bytes",
                                 Log::Level::Error))
        << capture.Lines()[0].text;
    const std::vector<std::string> names = FileNames(folder.Path());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("preferences.json.damaged-")) << names[0];
    EXPECT_EQ(prefs.DamagedCopy(), folder.Path() / names[0]);
}

// A link in the file's place is neither followed nor replaced: nothing is read from it or saved
// over it, and the reason is there for the player.
TEST(PreferencesFileTest, ASymbolicLinkIsLeftAlone) {
    TestSupport::TempFolder folder;
    const fs::path target = folder.Path() / "elsewhere.json";
    WriteFile(target, R"({"Save":"not ours"})");
    const fs::path file = folder.Path() / Preferences::cFileName;
    fs::create_symlink(target, file);
    Log::Capture capture;
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.HasKey("Save"));
        EXPECT_TRUE(capture.Contains("is a symbolic link", Log::Level::Error));
        EXPECT_NE(prefs.SaveFailure().find("symbolic link"), std::string::npos);
        // The change is made just before the scope ends, so a save on destruction would also have
        // happened by the time the link and its target are checked.
        prefs.SetString("Save", "mine");
    }
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(ReadFile(target), R"({"Save":"not ours"})");
}

// A failed save keeps the values in memory and tries again at the next change; the same failure
// again and again is one error line, then one with the count at the end.
TEST(PreferencesFileTest, WriteFailureLogsOnceAndKeepsValuesInMemory) {
    // The data folder would have to be created under a regular file: impossible even for root.
    TestSupport::TempFolder folder;
    const fs::path blocker = folder.Path() / "blocker";
    WriteFile(blocker, "a regular file");
    const fs::path file = blocker / "data" / Preferences::cFileName;

    Log::Capture capture;
    {
        Preferences prefs(file);
        // A path below a regular file loads like a missing one; the trouble only shows when
        // something is saved.
        EXPECT_TRUE(capture.Lines().empty());
        prefs.SetString("Save", "{\"ID\":[]}");
        prefs.Flush(); // the failure is reported once the writer has tried
        EXPECT_TRUE(capture.Contains(file.string(), Log::Level::Error));
        EXPECT_EQ(prefs.GetString("Save"), "{\"ID\":[]}");
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        EXPECT_FALSE(prefs.SaveFailure().empty());

        // The same value again still tries to save, since it never reached the file.
        for (int i = 0; i < 19; ++i) {
            prefs.SetString("Save", "{\"ID\":[]}");
            prefs.Flush();
        }
        EXPECT_TRUE(prefs.HasUnsavedChanges());
        // The first attempt and the 19 in the loop all failed for the same reason, yet only the
        // first has produced a line so far.
        EXPECT_EQ(capture.Count(Log::Level::Error), 1u) << "the same failure is counted, not logged again";
    }
    // Leaving the scope adds the second line, which carries the 19 repeats and not the first
    // failure.
    ASSERT_EQ(capture.Count(Log::Level::Error), 2u);
    EXPECT_TRUE(capture.Contains("19 more times: cannot save preferences", Log::Level::Error)) << capture.Lines().back().text;
}

TEST(PreferencesFileTest, TextThatIsNotUtf8IsSavedWithoutThrowing) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    Preferences prefs(file);
    // The bytes 0xff and 0xfe never occur in UTF-8, and the JSON library throws on them by default
    // when writing. Only "good" is compared afterwards, as the bad bytes need not come back
    // unchanged.
    prefs.SetString("bad", "\xff\xfe");
    prefs.SetString("good", "fine");
    prefs.Flush();
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    nlohmann::json json;
    std::string error;
    ASSERT_TRUE(ReadJsonFile(file, json, error)) << error;
    EXPECT_EQ(Preferences(file).GetString("good"), "fine");
}

} // namespace
