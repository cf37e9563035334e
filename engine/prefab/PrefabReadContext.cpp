/*
 * Keeps the current file, path and include trail as text, so a problem can be reported with its
 * place the moment it is found. Each push returns the old path length for PopTo, so steps must be
 * undone in reverse order. EnterFile and RestoreFile save and swap the whole position, while
 * errors and cached assets carry on across files.
 */
#include "engine/prefab/PrefabReadContext.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace Engine {

PrefabReadContext::PrefabReadContext(std::string file, const PrefabSource* source)
    : mFile(std::move(file)), mSource(source) {}

void PrefabReadContext::Fail(std::string_view problem) {
    std::string line = mFile;
    line += ": ";
    if (!mPath.empty()) {
        line += mPath;
        line += ": ";
    }
    line += problem;
    line += mTrail;
    mErrors.push_back(std::move(line));
}

std::string PrefabReadContext::Where() const { return mFile + (mPath.empty() ? "" : ": " + mPath) + mTrail; }

const nlohmann::json* PrefabReadContext::ReadAsset(std::string_view key, std::string& file, std::string& error) {
    if (const auto found = mAssets.find(key); found != mAssets.end()) {
        file = found->second.file;
        return &found->second.json;
    }
    if (!mSource || !*mSource) {
        error = "no asset source to read '" + std::string(key) + "' from";
        return nullptr;
    }
    CachedAsset asset;
    // A failed read is not cached, so the next request for this key asks the source again.
    if (!(*mSource)(key, asset.json, asset.file, error)) return nullptr;
    file = asset.file;
    // Map nodes stay put on later inserts, which keeps earlier returned pointers valid.
    return &mAssets.emplace(std::string(key), std::move(asset)).first->second.json;
}

size_t PrefabReadContext::PushMember(std::string_view member) {
    const size_t size = mPath.size();
    if (!mPath.empty()) mPath += '.';
    mPath += member;
    return size;
}

size_t PrefabReadContext::PushIndex(size_t index) {
    const size_t size = mPath.size();
    mPath += '[';
    mPath += std::to_string(index);
    mPath += ']';
    return size;
}

size_t PrefabReadContext::PushRaw(std::string_view text) {
    const size_t size = mPath.size();
    mPath += text;
    return size;
}

PrefabReadContext::FileState PrefabReadContext::EnterFile(std::string file) {
    FileState previous{mFile, mPath, mTrail};
    // Built before mFile and mPath change; the older trail goes last, so the nearest including
    // file is named first.
    mTrail = " (included from " + mFile + (mPath.empty() ? "" : ": " + mPath) + ")" + mTrail;
    mFile = std::move(file);
    mPath.clear();
    return previous;
}

void PrefabReadContext::RestoreFile(FileState state) {
    mFile = std::move(state.file);
    mPath = std::move(state.path);
    mTrail = std::move(state.trail);
}

} // namespace Engine
