// The save writer: the latest text wins, quitting flushes, and a process killed in the middle of a
// burst of saves leaves a whole, readable file.
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/PreferencesWriter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Reads the file without going through Preferences, so the tests see what is really on disk. A
// failed read or a missing key gives a marker text instead of an exception, which then shows up in
// the failed comparison.
std::string StoredValue(const fs::path& file, const std::string& key) {
    nlohmann::json json;
    std::string error;
    if (!ReadJsonFile(file, json, error) || !json.contains(key)) return "<unreadable: " + error + ">";
    return json[key].get<std::string>();
}

TEST(PreferencesWriterTest, ABurstOfSavesEndsWithTheLastTextOnDisk) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    Preferences prefs(file);
    // Only the final value is checked, so the writer is free to skip texts that a newer one has
    // already replaced.
    for (int i = 1; i <= 300; ++i) prefs.SetString("Save", "value " + std::to_string(i));
    prefs.Flush();
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_EQ(StoredValue(file, "Save"), "value 300");
}

TEST(PreferencesWriterTest, QuittingFlushesTheLastChange) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    {
        Preferences prefs(file);
        for (int i = 1; i <= 50; ++i) prefs.SetString("Money", std::to_string(i));
        prefs.SetString("Last", "kept");
    } // quit: no Flush called
    // Leaving the scope destroyed the object, so its destructor must have waited for the last text
    // to be written.
    EXPECT_EQ(StoredValue(file, "Money"), "50");
    EXPECT_EQ(StoredValue(file, "Last"), "kept");
}

// A save in play must not allocate on the main thread: whichever of the writer's buffers comes
// back, one that started empty included, already has room for the save it follows.
TEST(PreferencesWriterTest, EveryBufferHandedBackHasRoomForTheTextBeforeIt) {
    TestSupport::TempFolder folder;
    auto writer = MakeThreadedPreferencesWriter(folder.Path() / "save.json", &Preferences::WriteFileAtomically);
    const std::string save(4000, 'x');
    std::string text = save;
    writer->Write(text); // the very first save may get an empty buffer back
    for (int i = 0; i < 6; ++i) {
        writer->Flush();
        text.assign(save);
        writer->Write(text);
        EXPECT_GE(text.capacity(), save.size()) << "save " << i + 2;
    }
    writer->Flush();
}

TEST(PreferencesWriterTest, TheSynchronousWriterHasWrittenWhenWriteReturns) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / "save.json";
    auto writer = MakeSynchronousPreferencesWriter(file, &Preferences::WriteFileAtomically);
    std::string text = R"({"Save": "now"})";
    writer->Write(text);
    // Checked with no Flush in between: nothing may be left waiting once Write has returned.
    EXPECT_FALSE(writer->Pending());
    EXPECT_EQ(StoredValue(file, "Save"), "now");
}

// A write that fails on a text holding "fail", and succeeds otherwise.
std::string FailOnRequest(const fs::path& /*file*/, const std::string& text) {
    return text.find("fail") != std::string::npos ? "the disk is full" : "";
}

TEST(PreferencesWriterTest, AFailureIsForgottenOnceALaterWriteSucceeds) {
    for (const bool threaded : {true, false}) {
        SCOPED_TRACE(threaded ? "threaded" : "synchronous");
        auto writer = threaded ? MakeThreadedPreferencesWriter("unused", &FailOnRequest)
                               : MakeSynchronousPreferencesWriter("unused", &FailOnRequest);
        std::string text = "fail";
        writer->Write(text);
        writer->Flush();
        EXPECT_TRUE(writer->LastWriteFailed());
        text = "fine";
        writer->Write(text);
        writer->Flush();
        EXPECT_FALSE(writer->LastWriteFailed());
        EXPECT_EQ(writer->TakeFailure(), "") << "the failure of an earlier write outlived a write that succeeded";
    }
}

TEST(PreferencesWriterTest, AKillDuringABurstLeavesAReadableSave) {
    TestSupport::TempFolder folder;
    const fs::path file = folder.Path() / Preferences::cFileName;
    const std::string padding(20000, 'x'); // a save the size of a late game's
    // The parent creates its own Preferences only after the child is gone, so the two processes
    // never use the file at once.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        Preferences prefs(file);
        // The loop never ends, so the child cannot fall through into the parent's checks or delete
        // the temporary folder.
        for (long i = 0;; ++i) prefs.SetString("Save", std::to_string(i) + padding);
    }
    // Long enough for many writes to finish and one to be under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // SIGKILL cannot be caught, so no destructor or flush runs in the child.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Confirms that the child was still running when the signal came and had not ended early by
    // itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    Log::Capture capture;
    Preferences prefs(file);
    EXPECT_EQ(capture.Count(Log::Level::Error), 0u) << "the save was damaged";
    const std::string saved = prefs.GetString("Save");
    // Fatal, because the subtractions below would wrap around if the saved text were shorter than
    // the padding.
    ASSERT_GT(saved.size(), padding.size());
    EXPECT_EQ(saved.substr(saved.size() - padding.size()), padding);
    // The digits before the padding are the loop counter: "57xxx..." gives 57. Anything above 0
    // means a later save had already replaced the first one.
    EXPECT_GT(std::stol(saved.substr(0, saved.size() - padding.size())), 0);
}

// The text the preferences build is the JSON library's own, so files stay the same.
TEST(JsonTextWriterTest, StringsAreWrittenAsTheJsonLibraryWritesThem) {
    const std::string cases[] = {"",         "plain",        "quote \" and \\ backslash", "line\nfeed\ttab\r\b\f",
                                 "\x01\x1f", "ünïcödé ✓ 🙂", "\xff\xfe bad bytes",         "cut \xe2\x82",
                                 "\xed\xa0\x80 surrogate"};
    for (const std::string& text : cases) {
        std::string ours;
        AppendJsonString(ours, text);
        const std::string library =
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // Both sides must also agree on how many replacement characters a broken sequence gives.
        // The message is dumped as pure ASCII, so bad bytes stay readable in the test output.
        EXPECT_EQ(ours, library) << "for " << nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
}

} // namespace
