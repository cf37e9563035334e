#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// Puts the stored preferences' text on the disk for Preferences, atomically: a temporary file in
// the same folder is written, synced, then renamed over the real one, so a crash or a kill leaves
// the old file or the new one, never half of one.
//
// The threaded writer (desktop builds) does the disk work on a thread of its own: Write hands the
// text over and returns at once; when texts come faster than the disk takes them, only the latest
// is written. A kill therefore loses at most the texts handed over since the last write began
// (the last few milliseconds of changes). The synchronous writer (builds without threads, such as
// the browser's) writes before Write returns. Pick one with MakePreferencesWriter.
class PreferencesWriter {
public:
    virtual ~PreferencesWriter() = default;

    // The room past a text's size that every buffer keeps (a number gaining a digit, a new key),
    // so a save in play does not grow one.
    static constexpr size_t cRoomToGrow = 1024;

    // Takes the text (swapped out of the caller's buffer, which gets an earlier buffer back, so
    // neither side allocates once both have grown to the size of a save). A buffer handed back
    // has room for the text taken before it, whenever the disk took it: the threaded writer grows
    // its buffers on its own thread.
    virtual void Write(std::string& text) = 0;
    // Returns when the last text handed over is on the disk, or failed.
    virtual void Flush() = 0;
    // True while a text handed over has not been written yet.
    virtual bool Pending() const = 0;
    // The failure of the last write that finished (empty when it succeeded), taken once: the
    // next call returns empty until another write fails. Call on the thread that writes.
    virtual std::string TakeFailure() = 0;
    // True when the last write that finished failed.
    virtual bool LastWriteFailed() const = 0;
};

// The disk work of one save: writes text to file atomically and returns the failure, or an empty
// text. Called on the writer's thread.
using WriteFileFunction = std::string (*)(const std::filesystem::path& file, const std::string& text);

// The writer of this build: threaded unless the platform has no threads (the browser build, or
// ENGINE_SYNC_SAVES).
std::unique_ptr<PreferencesWriter> MakePreferencesWriter(std::filesystem::path file, WriteFileFunction write);
std::unique_ptr<PreferencesWriter> MakeThreadedPreferencesWriter(std::filesystem::path file, WriteFileFunction write);
std::unique_ptr<PreferencesWriter> MakeSynchronousPreferencesWriter(std::filesystem::path file,
                                                                    WriteFileFunction write);

} // namespace Engine
