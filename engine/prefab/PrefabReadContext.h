#pragma once
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Reads the JSON of another asset by its key ("Assets/Props/Gate.prefab"): included prefabs and
// fields that name an asset (an animator's controller). Sets file to the file it read (for
// messages) and returns true; or returns false with error set ("no asset 'X'", a parse error).
using PrefabSource =
    std::function<bool(std::string_view key, nlohmann::json& out, std::string& file, std::string& error)>;

// The state of one prefab load: where reading is (file and field path) and every problem so far.
// Field readers report through Fail; the loader turns the problems into one error text.
class PrefabReadContext {
public:
    PrefabReadContext(std::string file, const PrefabSource* source);

    // Records "<file>: <path>: <problem>" (plus the include chain, inside included files).
    void Fail(std::string_view problem);
    size_t ErrorCount() const { return mErrors.size(); }
    const std::vector<std::string>& Errors() const { return mErrors; }

    const std::string& File() const { return mFile; }
    // "<file>: <path>" plus the include chain: where a problem found later (at build time) was written.
    std::string Where() const;
    const std::string& Path() const { return mPath; }

    // The JSON of an asset by key, read once per load and cached. Null (with error set) when there
    // is no source or the source fails. The pointer stays valid for the whole load.
    const nlohmann::json* ReadAsset(std::string_view key, std::string& file, std::string& error);

    // Path steps; use PrefabPathScope rather than these.
    size_t PushMember(std::string_view member);
    size_t PushIndex(size_t index);
    size_t PushRaw(std::string_view text);
    void PopTo(size_t size) { mPath.resize(size); }

    // Switches to an included file for as long as the returned state is not restored: the path
    // starts empty and problems name the include chain.
    struct FileState {
        std::string file, path, trail;
    };
    FileState EnterFile(std::string file);
    void RestoreFile(FileState state);

private:
    // NOLINTNEXTLINE(bugprone-exception-escape): moving an nlohmann::json never throws; the check cannot tell
    struct CachedAsset {
        nlohmann::json json;
        std::string file;
    };
    std::string mFile;
    std::string mPath;
    std::string mTrail; // " (included from a.json: children[1])"
    std::vector<std::string> mErrors;
    const PrefabSource* mSource;
    std::map<std::string, CachedAsset, std::less<>> mAssets;
};

// Appends one step to the field path for as long as it lives: a member ("size" → ".size"),
// an index ("[2]") or raw text (" (BoxCollider)").
class PrefabPathScope {
public:
    PrefabPathScope(PrefabReadContext& context, std::string_view member)
        : mContext(context), mSize(context.PushMember(member)) {}
    PrefabPathScope(PrefabReadContext& context, size_t index) : mContext(context), mSize(context.PushIndex(index)) {}
    struct Raw {
        std::string_view text;
    };
    PrefabPathScope(PrefabReadContext& context, Raw raw) : mContext(context), mSize(context.PushRaw(raw.text)) {}
    ~PrefabPathScope() { mContext.PopTo(mSize); }
    PrefabPathScope(const PrefabPathScope&) = delete;
    PrefabPathScope& operator=(const PrefabPathScope&) = delete;

private:
    PrefabReadContext& mContext;
    size_t mSize;
};

} // namespace Engine
