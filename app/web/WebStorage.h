#pragma once
#include <filesystem>

namespace WeldRun {

// The data folder (/data) in the browser: memory backed by IndexedDB (emscripten's IDBFS).
// storage.pre.js mounts it and loads what IndexedDB holds before the game starts; Flush copies
// the folder back. Copies never overlap: a flush asked for while one runs follows it, so the
// last write always reaches IndexedDB. The page flushes on its own every half minute and when it
// is hidden or closed.
namespace WebStorage {

inline constexpr const char* cDataFolder = "/data";

// Starts a copy of the data folder to IndexedDB (asynchronous; returns at once).
void Flush();
// Keeps a file just written at once (a copy in localStorage, in this call, which start-up puts
// back) and stores that file alone in IndexedDB: the save outlives a tab that dies before
// IndexedDB has it, and the rest of the folder is not copied with it.
void Keep(const std::filesystem::path& file);

} // namespace WebStorage
} // namespace WeldRun
