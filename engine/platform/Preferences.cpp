#include "engine/platform/Preferences.h"

#include "engine/core/ErrorText.h"
#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesWriter.h"
#include "engine/platform/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

// Writes text to a new file of its own (created exclusively, never one another writer has open)
// and forces it to disk. Returns the failure, or an empty text.
std::string WriteSynced(const std::filesystem::path& file, const std::string& text) {
    const int descriptor = PrivateFile::Open(file, O_WRONLY | O_EXCL);
    if (descriptor < 0) return PrivateFile::OpenFailure(file);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            std::string failure = std::string("cannot write '") + file.string() + "': " + ErrorText(errno);
            ::close(descriptor);
            return failure;
        }
        done += static_cast<size_t>(count);
    }
    if (::fsync(descriptor) != 0) {
        std::string failure = std::string("cannot flush '") + file.string() + "': " + ErrorText(errno);
        ::close(descriptor);
        return failure;
    }
    if (::close(descriptor) != 0) return std::string("cannot close '") + file.string() + "': " + ErrorText(errno);
    return {};
}

// So the rename itself survives a power cut. Best effort: some file systems refuse it.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

Preferences::Preferences(std::filesystem::path file, size_t maxFileBytes)
    : mFile(std::move(file)), mMaxFileBytes(maxFileBytes) {
    Load();
    mWriter = MakePreferencesWriter(mFile, &Preferences::WriteFileAtomically);
}

Preferences::~Preferences() {
    // The last text reaches the disk; a destructor must not throw, so a failure to log a write
    // error (it cannot be reported anywhere else by now) is dropped.
    try {
        Flush();
    } catch (...) {
    }
}

bool Preferences::HasUnsavedChanges() const { return mWriter->Pending() || mWriter->LastWriteFailed() || (mSaveBlocked && mChanged); }

void Preferences::Flush() {
    mWriter->Flush();
    Poll();
}

void Preferences::Poll() {
    std::string failure = mWriter->TakeFailure();
    if (failure.empty()) {
        if (!mSaveFailure.empty() && !mSaveBlocked && !mWriter->Pending() && !mWriter->LastWriteFailed()) {
            mFailures.Settle();
            mSaveFailure.clear();
            Log::Info("preferences are saved to '{}' again", mFile.string());
        }
        return;
    }
    mFailures.Report(fmt::format("cannot save preferences to '{}': {}; the values stay in memory", mFile.string(), failure));
    mSaveFailure = std::move(failure);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = mValues.find(key);
    return found == mValues.end() ? std::string(fallback) : found->second;
}

bool Preferences::HasKey(std::string_view key) const { return mValues.find(key) != mValues.end(); }

void Preferences::SetString(std::string_view key, std::string_view value) {
    const auto found = mValues.find(key);
    if (found == mValues.end()) {
        mValues.emplace(std::string(key), std::string(value));
    } else {
        if (found->second == value && !HasUnsavedChanges()) return;
        found->second.assign(value);
    }
    Save();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto found = mValues.find(key);
    if (found == mValues.end()) return;
    mValues.erase(found);
    Save();
}

void Preferences::DeleteAll() {
    if (mValues.empty() && !HasUnsavedChanges()) return;
    mValues.clear();
    Save();
}

void Preferences::Load() {
    // Left-over temporary files of a save cut short are the data folder lock holder's to remove
    // (DataFolderLock.h): the real file is still the old one.
    std::string text, failure;
    switch (PrivateFile::Read(mFile, mMaxFileBytes, text, failure)) {
    case PrivateFile::ReadResult::Read: break;
    case PrivateFile::ReadResult::Missing: return; // first launch
    case PrivateFile::ReadResult::SymbolicLink:
        // Not ours to replace: nothing is saved over it, and the player is told why.
        mSaveBlocked = true;
        mSaveFailure = failure;
        Log::Error("preferences: {}; starting with empty preferences that are not saved in this run", failure);
        return;
    case PrivateFile::ReadResult::TooLarge: return KeepDamagedAside(failure + " (too large to be a save)");
    case PrivateFile::ReadResult::Failed: return KeepDamagedAside(failure);
    }
    nlohmann::json json;
    if (!ParseJson(text, json, failure)) return KeepDamagedAside(failure);
    if (!json.is_object()) return KeepDamagedAside("the top level is not an object");
    for (const auto& [key, value] : json.items())
        if (!value.is_string()) return KeepDamagedAside("the value of '" + key + "' is not a text");
    for (const auto& [key, value] : json.items()) mValues.emplace(key, value.get<std::string>());
}

void Preferences::KeepDamagedAside(const std::string& reason) {
    mValues.clear();
    std::filesystem::path aside = mFile;
    aside += ".damaged-" + PrivateFile::UtcStamp();
    std::error_code error;
    // Never replace an earlier damaged copy (two damaged starts within one second).
    for (int suffix = 2; std::filesystem::exists(aside, error) || std::filesystem::is_symlink(aside, error); ++suffix) {
        aside = mFile;
        aside += ".damaged-" + PrivateFile::UtcStamp() + "-" + std::to_string(suffix);
    }
    std::filesystem::rename(mFile, aside, error);
    mDamagedCopy = error ? std::filesystem::path() : aside;
    if (error) {
        mSaveBlocked = true;
        mSaveFailure = "the damaged file '" + mFile.string() + "' cannot be kept aside: " + error.message();
        Log::Error("preferences file '{}' cannot be read ({}) and cannot be kept aside as '{}' ({}); starting with "
                   "empty preferences that will not be saved over it in this run",
                   mFile.string(), reason, aside.string(), error.message());
        return;
    }
    Log::Error("preferences file '{}' cannot be read ({}); the damaged file was kept as '{}' and the preferences "
               "start empty",
               mFile.string(), reason, aside.string());
}

void Preferences::Save() {
    mChanged = true;
    Poll();
    if (mSaveBlocked) return;
    BuildText();
    mWriter->Write(mText);
    if (mSavedListener) mSavedListener();
}

// The same text as the JSON library's two-space indented form: one "key": "value" line each.
void Preferences::BuildText() {
    // The buffers take turns with the writer: each keeps room for a little growth of the text,
    // so a save does not reallocate every time it grows.
    constexpr size_t cRoomToGrow = PreferencesWriter::cRoomToGrow;
    if (mText.capacity() < mText.size() + cRoomToGrow / 2) mText.reserve(mText.size() + cRoomToGrow);
    mText.clear();
    if (mValues.empty()) {
        mText += "{}\n";
        return;
    }
    mText += "{\n";
    bool first = true;
    for (const auto& [key, value] : mValues) {
        if (!first) mText += ",\n";
        first = false;
        mText += "  ";
        AppendJsonString(mText, key);
        mText += ": ";
        AppendJsonString(mText, value);
    }
    mText += "\n}\n";
}

std::string Preferences::WriteFileAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path folder = file.parent_path();
    // Not DataFolder::Ensure: this runs on the writer's thread, which must not log.
    std::error_code error;
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (error) return "its folder '" + folder.string() + "' cannot be created: " + error.message();
    }
    const std::filesystem::path temp = PrivateFile::UniqueTemporaryName(file);
    std::string failure = WriteSynced(temp, text);
    if (failure.empty() && std::rename(temp.c_str(), file.c_str()) != 0)
        failure = std::string("cannot rename '") + temp.string() + "': " + ErrorText(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    SyncFolder(folder);
    return {};
}

} // namespace Engine
