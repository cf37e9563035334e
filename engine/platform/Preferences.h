#pragma once
#include "engine/core/RepeatedError.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Stored preferences: text values by key, kept in one file (a JSON object of key → text) that
// survives restarts. Every change replaces the file atomically: a temporary file in the same
// folder is written, flushed to disk, then renamed over the real one, so a crash leaves either
// the old or the new file, never half of one.
//
// Loading happens once, at construction. A missing file is a first launch (empty, no error). A
// file that cannot be read (not JSON, not an object of texts, larger than the limit, an I/O error)
// starts empty too;
// the damaged file is renamed to "<file>.damaged-<UTC time>" so no save replaces it, and an
// error names both files. A symbolic link in the file's place is never followed nor replaced: the
// preferences start empty and are not saved in that run.
//
// Saving never waits on the disk: a change builds the file's text (into a reused buffer) and hands
// it to the writer (PreferencesWriter.h), which on desktop builds writes on a thread of its own;
// when changes come faster than the disk, only the latest text is written. Flush (and the
// destructor, so quitting) returns once the last text is on the disk. A kill loses at most the
// changes of the last write's few milliseconds; the file on the disk is whole either way.
//
// A failed save (folder missing and not creatable, disk full, read-only) logs an error naming
// the file (on the main thread, at the next change, Poll or Flush) and keeps the values in
// memory; the next change tries again.
//
// Cost: a change serialises every value into a reused buffer (no allocation once it has grown)
// and wakes the writer; the write itself costs the main thread nothing. Change values on events,
// never every frame. Reads are a map lookup.
class Preferences {
public:
    static constexpr const char* cFileName = "preferences.json";
    // A stored file larger than this is not read (kept aside as damaged); the game's setting
    // replaces it (WorldDesc::maxFileBytes).
    static constexpr size_t cDefaultMaxFileBytes = size_t{1} << 20;

    explicit Preferences(std::filesystem::path file, size_t maxFileBytes = cDefaultMaxFileBytes);
    ~Preferences(); // flushes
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
    // True when the values in memory have not reached the file (a save is under way, or the last
    // one failed).
    bool HasUnsavedChanges() const;
    // Waits until the last change is on the disk (or failed, which is logged).
    void Flush();
    // Logs the failure of a save that finished since the last call; cheap, once a frame. A failure
    // that repeats the last one is counted, not logged again: the count is logged when saving
    // works again, the failure changes, or at the end (the destructor).
    void Poll();

    // For telling the player. Why the values are not reaching the file (the last save failed, or
    // the file is not saved over in this run), or empty while saving works.
    const std::string& SaveFailure() const { return mSaveFailure; }
    // Where a stored file that could not be read was kept, or empty.
    const std::filesystem::path& DamagedCopy() const { return mDamagedCopy; }

    // The disk work of one save (the writer calls it): temporary file, sync, rename, folder sync.
    static std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

    // Called after every save is handed to the writer. The browser build's writer is synchronous,
    // so the file is written by then, and the browser copies the data folder to its own storage.
    // Empty: nothing is called.
    void SetSavedListener(std::function<void()> listener) { mSavedListener = std::move(listener); }

private:
    void Load();
    void KeepDamagedAside(const std::string& reason);
    void Save();
    void BuildText();

    std::filesystem::path mFile;
    size_t mMaxFileBytes;
    std::map<std::string, std::string, std::less<>> mValues;
    std::string mText; // the text being built, reused
    std::unique_ptr<class PreferencesWriter> mWriter;
    // Set when a damaged file could not be moved aside: it is not overwritten during this run.
    bool mSaveBlocked = false;
    std::string mSaveFailure;       // see SaveFailure
    Log::RepeatedError mFailures;   // a save failing again and again is one line and a count
    std::filesystem::path mDamagedCopy;
    std::function<void()> mSavedListener;
    bool mChanged = false; // some change was made in this run
};

} // namespace Engine
