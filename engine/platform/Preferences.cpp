#include "engine/platform/Preferences.h"

#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/json/JsonTextWriter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PreferencesWriter.h"
#include "engine/platform/PrivateFile.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Engine {
namespace {

std::filesystem::path TempFileOf(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

// Writes text to a new file and forces it to disk. Returns the failure, or an empty text.
std::string WriteSynced(const std::filesystem::path& file, const std::string& text) {
    const int descriptor = PrivateFile::Open(file, O_WRONLY | O_TRUNC);
    if (descriptor < 0) return std::string("cannot create '") + file.string() + "': " + std::strerror(errno);
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t count = ::write(descriptor, text.data() + done, text.size() - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            std::string failure = std::string("cannot write '") + file.string() + "': " + std::strerror(errno);
            ::close(descriptor);
            return failure;
        }
        done += static_cast<size_t>(count);
    }
    if (::fsync(descriptor) != 0) {
        std::string failure = std::string("cannot flush '") + file.string() + "': " + std::strerror(errno);
        ::close(descriptor);
        return failure;
    }
    if (::close(descriptor) != 0) return std::string("cannot close '") + file.string() + "': " + std::strerror(errno);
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

Preferences::Preferences(std::filesystem::path file) : mFile(std::move(file)) {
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
    const std::string failure = mWriter->TakeFailure();
    if (!failure.empty()) Log::Error("cannot save preferences to '{}': {}; the values stay in memory", mFile.string(), failure);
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
    // A temporary file left by a save that was cut short: the real file is still the old one.
    std::error_code ignored;
    std::filesystem::remove(TempFileOf(mFile), ignored);

    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(mFile, error);
    if (status.type() == std::filesystem::file_type::not_found) return; // first launch
    if (error) return KeepDamagedAside(error.message());

    std::string text, failure;
    if (!ReadTextFile(mFile, text, failure)) return KeepDamagedAside(failure);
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
    if (error) {
        mSaveBlocked = true;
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
    // The buffers take turns with the writer: each keeps room for a little growth of the text
    // (a number gaining a digit), so a save does not reallocate every time it grows.
    constexpr size_t cRoomToGrow = 1024;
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
    const std::filesystem::path temp = TempFileOf(file);
    std::string failure = WriteSynced(temp, text);
    if (failure.empty() && std::rename(temp.c_str(), file.c_str()) != 0)
        failure = std::string("cannot rename '") + temp.string() + "': " + std::strerror(errno);
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return failure;
    }
    SyncFolder(folder);
    return {};
}

} // namespace Engine
