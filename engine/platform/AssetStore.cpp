/*
 * Turns text keys into object trees in two stages. Instantiate only fills a slot and queues its
 * handle; DeliverCompletions later empties the slot, gets a template and hands it to the scene. A
 * template registered in memory comes first, then a prefetched one, then one built from the file
 * or the folder's source. FindSource copies the path, builder and source out of the maps on the
 * caller's thread, so the static BuildFromFile can run on a prefetch thread without touching the
 * store.
 */
#include "engine/platform/AssetStore.h"

#include "engine/World.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/json/JsonParse.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#ifndef __EMSCRIPTEN__
#include <future>
#include <system_error>
#endif

namespace Engine {
namespace {

constexpr std::string_view cKeyPrefix = "Assets/";
constexpr std::string_view cKeySuffix = ".prefab";

// Ranges are compared directly, so the locale has no say. Dots and slashes are refused, which
// rules out ".." and nested folders, and also a name such as "3.1".
bool IsKeyPart(std::string_view part) {
    if (part.empty()) return false;
    for (const char c : part) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '-';
        if (!allowed) return false;
    }
    return true;
}

// Changes ASCII letters only. Registration and PathFor both go through it, which is what makes the
// folder taken from a path match the map keys.
std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Searches the subtree depth first, comparing addresses only: wanted may dangle, so it is never
// dereferenced here. The creation index then tells the requested object from a later one that was
// allocated at the same address.
bool Contains(const Transform& subtree, const Transform* wanted, uint64_t creationIndex) {
    if (&subtree == wanted) return subtree.GetGameObject().CreationIndex() == creationIndex;
    for (const Transform* child : subtree.Children())
        if (Contains(*child, wanted, creationIndex)) return true;
    return false;
}

} // namespace

struct AssetStore::Prefetched {
    struct Built {
        bool ok = false;
        Template objectTemplate;
        std::string error;
    };
    std::string key;
#ifndef __EMSCRIPTEN__
    // The thread's result is read only through this future, which also does the synchronising
    // between the two threads.
    std::shared_future<Built> built; // its last holder waits for the thread
#endif
};

AssetStore::AssetStore(World& world) : mWorld(world) {}

// Pending requests die with the store, without being called back.
AssetStore::~AssetStore() = default;

void AssetStore::RegisterBuilder(const std::string& folder, Builder builder) {
    // Calling an empty std::function throws, so an empty builder is stopped here. An empty source
    // needs no such check: BuildFromFile treats it as no source.
    ENGINE_ASSERT(static_cast<bool>(builder), "registering an empty asset builder");
    mBuilders.insert_or_assign(LowerCase(folder), std::move(builder));
}

void AssetStore::RegisterSource(const std::string& folder, Source source) {
    mSources.insert_or_assign(LowerCase(folder), std::move(source));
}

void AssetStore::RegisterTemplate(std::string key, Template objectTemplate) {
    ENGINE_ASSERT(static_cast<bool>(objectTemplate), "registering an empty template");
    mTemplates.insert_or_assign(std::move(key), std::move(objectTemplate));
}

void AssetStore::UnregisterTemplate(std::string_view key) {
    // The map's transparent comparison lets find take a string_view without building a string. An
    // unknown key is ignored.
    if (const auto found = mTemplates.find(key); found != mTemplates.end()) mTemplates.erase(found);
}

std::filesystem::path AssetStore::PathFor(std::string_view key, std::string& error) const {
    const auto reject = [&](std::string_view why) {
        error = "asset key '" + std::string(key) + "' " + std::string(why);
        return std::filesystem::path();
    };
    // The length test refuses "Assets/.prefab", whose 14 characters leave nothing in the middle.
    if (!key.starts_with(cKeyPrefix) || !key.ends_with(cKeySuffix) || key.size() <= cKeyPrefix.size() + cKeySuffix.size())
        return reject("does not have the form 'Assets/<Folder>/<Name>.prefab'");
    const std::string_view middle = key.substr(cKeyPrefix.size(), key.size() - cKeyPrefix.size() - cKeySuffix.size());
    const size_t slash = middle.find('/');
    if (slash == std::string_view::npos) return reject("has no folder ('Assets/<Folder>/<Name>.prefab')");
    const std::string_view folder = middle.substr(0, slash);
    const std::string_view name = middle.substr(slash + 1);
    // Only the first slash splits, so a second one ends up in name and is refused here.
    if (!IsKeyPart(folder) || !IsKeyPart(name))
        return reject("may only use letters, digits, '_' and '-' in one folder and one name");
    // Only the folder is lowered. The name keeps its case, which matters on a case-sensitive file
    // system.
    return mWorld.Desc().contentFolder / LowerCase(folder) / (std::string(name) + ".json");
}

bool AssetStore::FindSource(std::string_view key, std::filesystem::path& file, Builder& builder, Source& source,
                            std::string& error) const {
    file = PathFor(key, error);
    if (file.empty()) return false;
    // The folder is read back from the finished path, so it is already in the lower case the maps
    // use.
    const std::string folder = file.parent_path().filename().string();
    const auto found = mBuilders.find(folder);
    if (found == mBuilders.end()) {
        error = "asset '" + std::string(key) + "' (" + file.string() + "): no builder is registered for the folder '" +
                folder + "'";
        return false;
    }
    builder = found->second;
    const auto made = mSources.find(folder);
    // A folder without a source yields an empty function, which is valid and sends BuildFromFile
    // straight to the file.
    source = made == mSources.end() ? Source{} : made->second;
    return true;
}

bool AssetStore::BuildFromFile(std::string_view key, const std::filesystem::path& file, const Builder& builder,
                               const Source& source, Template& out, std::string& error) {
    nlohmann::json json;
    bool made = false;
    std::error_code missing;
    // The error_code form does not throw. A path whose state cannot be determined counts as not
    // existing, so the source is asked.
    if (source && !std::filesystem::exists(file, missing)) {
        std::string sourceError;
        try {
            made = source(file.stem().string(), json, sourceError);
        } catch (const std::exception& exception) {
            sourceError = exception.what();
        }
        // A refusal without a text falls through to ReadJsonFile below, which then reports the
        // missing file.
        if (!made && !sourceError.empty()) {
            error = "asset '" + std::string(key) + "': " + sourceError;
            return false;
        }
    }
    if (!made && !ReadJsonFile(file, json, error)) {
        error = "asset '" + std::string(key) + "': " + error;
        return false;
    }
    const std::string fileText = file.string();
    Template built;
    std::string builderError;
    bool ok = false;
    try {
        ok = builder(json, fileText, built, builderError);
    } catch (const std::exception& exception) {
        builderError = exception.what();
    }
    // A builder that answers true with nothing built is turned into a failure, so success here
    // means a usable template.
    if (ok && !built) {
        ok = false;
        builderError = "the builder made an empty template";
    }
    if (!ok) {
        if (builderError.empty()) builderError = "the builder failed without saying why";
        error = fileText + ": " + builderError;
        return false;
    }
    // out is written only on success; a failed build leaves the caller's template as it was.
    out = std::move(built);
    return true;
}

bool AssetStore::LoadTemplate(std::string_view key, Template& out, std::string& error) const {
    if (const auto found = mTemplates.find(key); found != mTemplates.end()) {
        out = found->second;
        return true;
    }
    std::filesystem::path file;
    Builder builder;
    Source source;
    return FindSource(key, file, builder, source, error) && BuildFromFile(key, file, builder, source, out, error);
}

void AssetStore::Prefetch(std::string_view key) {
#ifdef __EMSCRIPTEN__
    (void)key;
#else
    if (mTemplates.find(key) != mTemplates.end() || IsPrefetched(key)) return;
    std::filesystem::path file;
    Builder builder;
    Source source;
    std::string error;
    if (!FindSource(key, file, builder, source, error)) return; // the delivery reports it
    // Makes room before adding: with two kept, A and B, prefetching C drops A. Erasing the entry
    // destroys the last future of its std::async call, and that destructor blocks until the thread
    // ends.
    if (mPrefetched.size() >= cPrefetchKept) mPrefetched.erase(mPrefetched.begin()); // waits if still building
    auto prefetched = std::make_unique<Prefetched>();
    prefetched->key = key;
    try {
        // The lambda owns its key, file, builder and source, because the string_view and the
        // locals may be gone before the thread finishes. launch::async rules out deferred
        // execution, which would move the work into get() on the main thread.
        prefetched->built = std::async(std::launch::async,
                                       [key = std::string(key), file = std::move(file), builder = std::move(builder),
                                        source = std::move(source)] {
                                           Prefetched::Built result;
                                           result.ok = BuildFromFile(key, file, builder, source,
                                                                     result.objectTemplate, result.error);
                                           return result;
                                       })
                                .share();
    } catch (const std::system_error&) {
        return; // no thread to be had: the delivery reads the file as ever
    }
    // Added only once the thread has started, so each kept entry has a valid future for
    // TakePrefetched to wait on.
    mPrefetched.push_back(std::move(prefetched));
#endif
}

bool AssetStore::IsPrefetched(std::string_view key) const {
    return std::any_of(mPrefetched.begin(), mPrefetched.end(),
                       [key](const std::unique_ptr<Prefetched>& p) { return p->key == key; });
}

bool AssetStore::TakePrefetched(std::string_view key, Template& out) {
#ifdef __EMSCRIPTEN__
    (void)key;
    (void)out;
    return false;
#else
    if (mTemplates.find(key) != mTemplates.end()) return false; // registered since: memory wins
    const auto found = std::find_if(mPrefetched.begin(), mPrefetched.end(),
                                    [key](const std::unique_ptr<Prefetched>& p) { return p->key == key; });
    if (found == mPrefetched.end()) return false;
    // get() blocks until the build is done. A shared_future returns a reference to the stored
    // result and can be asked again, so built must not be used after the entry is erased.
    const Prefetched::Built& built = (*found)->built.get();
    if (!built.ok) {
        mPrefetched.erase(found); // the file may have been mended since: the delivery reads it again
        return false;
    }
    // Copied, not moved: the entry stays in place to serve the next request for the same key.
    out = built.objectTemplate;
    return true;
#endif
}

AssetRequest AssetStore::Instantiate(std::string key, Transform* parent, Completion onComplete,
                                     BuildCheck check) {
    const SlotId id = mSlots.Acquire();
    Slot& slot = mSlots[id.index];
    slot.key = std::move(key);
    slot.parent = parent;
    // Taken now, while the parent is known to be alive; by delivery the pointer alone could not
    // prove it is the same object.
    slot.parentCreationIndex = parent ? parent->GetGameObject().CreationIndex() : 0;
    slot.onComplete = std::move(onComplete);
    slot.check = std::move(check);
    slot.requestFrame = mWorld.GetClock().FrameCount();
    const AssetRequest request{id.index, id.generation};
    mQueue.push_back(request);
    return request;
}

bool AssetStore::IsPending(AssetRequest request) const {
    return mSlots.IsLive(SlotId{request.index, request.generation});
}

bool AssetStore::Cancel(AssetRequest request) {
    // The handle stays in mQueue after a cancel. DeliverCompletions skips it on its next walk, so
    // the queue need not be searched here.
    if (!IsPending(request)) return false;
    Release(request.index);
    return true;
}

void AssetStore::Release(uint32_t index) {
    // Clearing the callbacks frees whatever they captured at once, rather than when the slot is
    // next used.
    Slot& slot = mSlots[index];
    slot.key.clear();
    slot.parent = nullptr;
    slot.onComplete = nullptr;
    slot.check = nullptr;
    mSlots.Release(index); // the request's handle is stale from here on
}

// slot.parent is dereferenced only after Contains has found it in the tree. A parent still in the
// tree but marked for destruction counts as gone.
bool AssetStore::ParentStillAlive(const Slot& slot) const {
    // The parent may have been destroyed (and freed) since the request: find it in the live tree
    // instead of trusting the pointer. Rare and cheap next to reading a file.
    for (const GameObject* root : mWorld.GetScene().Roots())
        if (Contains(root->GetTransform(), slot.parent, slot.parentCreationIndex))
            return !slot.parent->GetGameObject().IsDestroyPending();
    return false;
}

void AssetStore::DeliverCompletions() {
    if (mQueue.empty()) return;
    const int64_t frame = mWorld.GetClock().FrameCount();
    // Callbacks may request or cancel: new requests go to the end of the queue (served next frame),
    // so the queue is walked by index and each entry re-checked.
    size_t kept = 0;
    // size() is read on each pass because callbacks can append. kept never exceeds i, so moving
    // entries forward cannot overwrite an unread one. If entry 0 is stale, entry 1 is served and
    // its callback adds entry 2, that one moves to index 0 and the queue shrinks to one.
    for (size_t i = 0; i < mQueue.size(); ++i) {
        const AssetRequest request = mQueue[i];
        if (!IsPending(request)) continue;
        // A request made in frame 10 waits while the frame is 10 and is served from frame 11 on.
        if (mSlots[request.index].requestFrame >= frame) {
            mQueue[kept++] = request;
            continue;
        }
        Slot& slot = mSlots[request.index];
        // Everything needed is moved into locals and the parent checked before Release, which
        // clears the slot. A callback may then reuse that slot, so the slot reference must not be
        // read after this point.
        const std::string key = std::move(slot.key);
        Transform* parent = slot.parent;
        const bool parentAlive = !parent || ParentStillAlive(slot);
        Completion onComplete = std::move(slot.onComplete);
        const BuildCheck check = std::move(slot.check);
        Release(request.index); // before the callback: the handle is stale from here on

        // A failed prefetch leaves this empty; LoadTemplate then runs and fills it with the
        // reason.
        std::string error;
        Template loaded;
        GameObject* instance = nullptr;
        if (!parentAlive)
            error = "asset '" + key + "': the parent object was destroyed before the asset arrived";
        else if (TakePrefetched(key, loaded) || LoadTemplate(key, loaded, error))
            instance = mWorld.GetScene().Instantiate(loaded, parent, check, error);
        if (!instance) Log::Error("{}", error);
        if (onComplete) onComplete(instance, error);
    }
    mQueue.resize(kept);
}

} // namespace Engine
