#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

// Stored preferences: text values by key, kept in one file (a JSON object of key → text) that
// survives restarts. Every change replaces the file atomically: a temporary file in the same
// folder is written, flushed to disk, then renamed over the real one, so a crash leaves either
// the old or the new file, never half of one.
//
// Loading happens once, at construction. A missing file is a first launch (empty, no error). A
// file that cannot be read (not JSON, not an object of texts, an I/O error) starts empty too;
// the damaged file is renamed to "<file>.damaged-<UTC time>" so no save replaces it, and an
// error names both files.
//
// A failed save (folder missing and not creatable, disk full, read-only) logs an error naming
// the file and keeps the values in memory; the next change tries again.
//
// Cost: a change serialises every value and writes and syncs the whole file (about a millisecond
// on a local disk), so change values on events, never every frame. Reads are a map lookup.
class Preferences {
public:
    static constexpr const char* cFileName = "preferences.json";

    explicit Preferences(std::filesystem::path file);
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The value of key, or fallback when there is none.
    std::string GetString(std::string_view key, std::string_view fallback = "") const;
    bool HasKey(std::string_view key) const;
    // Each of these saves the file at once when it changes something.
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& File() const { return mFile; }
    size_t Count() const { return mValues.size(); }
    // True when the values in memory have not reached the file (the last save failed).
    bool HasUnsavedChanges() const { return mUnsaved; }

private:
    void Load();
    void KeepDamagedAside(const std::string& reason);
    void Save();

    std::filesystem::path mFile;
    std::map<std::string, std::string, std::less<>> mValues;
    bool mUnsaved = false;
    // Set when a damaged file could not be moved aside: it is not overwritten during this run.
    bool mSaveBlocked = false;
};

} // namespace Engine
