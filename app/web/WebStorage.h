#pragma once

namespace WeldRun {

// The data folder (/data) in the browser: memory backed by IndexedDB (emscripten's IDBFS).
// storage.pre.js mounts it and loads what IndexedDB holds before the game starts; Flush copies
// the folder back. Copies never overlap: a flush asked for while one runs follows it, so the
// last write always reaches IndexedDB. The page flushes on its own when it is hidden or closed.
namespace WebStorage {

inline constexpr const char* cDataFolder = "/data";

// Starts a copy of the data folder to IndexedDB (asynchronous; returns at once).
void Flush();

} // namespace WebStorage
} // namespace WeldRun
