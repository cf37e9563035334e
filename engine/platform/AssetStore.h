#pragma once
#include "engine/core/SlotPool.h"
#include "engine/scene/Template.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class World;

// A pending asset request. Generation 0 is "no request"; a handle whose request has completed
// or was cancelled is stale, and every operation on it is a no-op.
struct AssetRequest {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

// Instantiates assets by text key, the way levels are loaded: Instantiate() only queues the
// request; it is served on the main thread in step 4 of a LATER frame (DeliverCompletions),
// never inside the call that made it, so callers see the same order as a streaming load.
//
// Keys have the form "Assets/<Folder>/<Name>.prefab" and map to the content file
// "<content folder>/<folder in lower case>/<Name>.json" ("Assets/Levels/3.prefab" →
// content/levels/3.json). Serving a file request reads and parses the file, hands the JSON to the
// builder registered for the folder (the engine knows no game components), instantiates the
// resulting template under the parent and reports the root. Templates registered in memory under
// a key (tests, generated levels) are served the same way, without a file.
//
// Failures (unknown key, missing file, bad JSON, builder error, parent destroyed meanwhile)
// report a null instance and an error text naming the file (and the field, from the parser or
// builder), also logged with Log::Error.
//
// Cost: files are read synchronously in DeliverCompletions (a level file and the props it
// includes take a few milliseconds to read and build), unless the key was prefetched: Prefetch()
// reads and builds a template on a thread of its own while the game plays, and the delivery
// takes the result (waiting for it if it is not done yet). The template is the same either
// way, so a run does not depend on the thread's timing. Content files are taken not to change
// while the game runs. An empty queue costs nothing per frame.
class AssetStore {
public:
    // Builds the template of one asset from its JSON. file is the content file's path, for error
    // texts. On failure returns false and sets error to a text naming the field ("objects[2].position:
    // expected array"); the store adds the file. A builder may also throw std::exception.
    using Builder = std::function<bool(const nlohmann::json& asset, const std::string& file, Template& out,
                                       std::string& error)>;
    // instance is the root of the new tree, or null with a non-empty error.
    using Completion = std::function<void(GameObject* instance, const std::string& error)>;

    explicit AssetStore(World& world);
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    // Assets a folder makes rather than reads (levels generated from a seed): asked for every key of
    // the folder whose file does not exist, with the key's name ("47" for "Assets/Levels/47.prefab");
    // it answers true with the asset's JSON, or false, with error set when it should have made the
    // asset and could not (reported as a file's error would be), or with error empty when it makes
    // no such asset (the missing file is reported).
    // Called on the prefetch thread too: it must not touch the world.
    using Source = std::function<bool(std::string_view name, nlohmann::json& out, std::string& error)>;

    // The builder for every key of a folder. folder is compared without case ("Levels" = "levels").
    // A second registration replaces the first.
    void RegisterBuilder(const std::string& folder, Builder builder);
    // The source of a folder's made assets (see Source); a second registration replaces the first.
    void RegisterSource(const std::string& folder, Source source);
    // An asset held in memory under key (any text); it wins over a content file of the same key.
    void RegisterTemplate(std::string key, Template objectTemplate);
    void UnregisterTemplate(std::string_view key);

    // Queues an instantiation of key under parent (null: at the root). onComplete runs once, in a
    // later frame, unless the request is cancelled first. If the parent object is destroyed in
    // the meantime the request fails.
    // check (optional) looks at the built tree before it wakes; a tree it refuses is destroyed and
    // onComplete gets null with the check's text as the error.
    AssetRequest Instantiate(std::string key, Transform* parent, Completion onComplete,
                             BuildCheck check = {});
    // Drops a pending request without calling it back. Returns false for a stale handle.
    bool Cancel(AssetRequest request);
    bool IsPending(AssetRequest request) const;
    size_t PendingCount() const { return mSlots.LiveCount(); }

    // The content file of a key, or an empty path with error set when the key does not have the
    // form "Assets/<Folder>/<Name>.prefab" with Folder and Name made of letters, digits, '_' and
    // '-' (so no "..", no absolute or extra path parts: a key never reaches outside the content folder).
    std::filesystem::path PathFor(std::string_view key, std::string& error) const;

    // Reads and builds the template of key now, without instantiating it (content checks, tools).
    [[nodiscard]] bool LoadTemplate(std::string_view key, Template& out, std::string& error) const;

    // Starts reading and building key's template off the main thread (a level the player is
    // about to reach), for a later Instantiate of the same key. The cPrefetchKept latest keys
    // are kept built (a retry of the level just played costs no read). A key held in memory,
    // one already kept, or one whose folder has no builder is left alone; a prefetch that fails
    // is forgotten, and the delivery loads the file itself and reports what is wrong. In builds
    // without threads (the browser) it does nothing.
    void Prefetch(std::string_view key);
    bool IsPrefetched(std::string_view key) const; // kept, built or still building
    static constexpr size_t cPrefetchKept = 2;

    // Frame step 4 (called by World::Step): serves, in request order, every request made before
    // the current frame.
    void DeliverCompletions();

private:
    struct Slot {
        std::string key;
        Transform* parent = nullptr;
        uint64_t parentCreationIndex = 0;
        Completion onComplete;
        BuildCheck check;
        int64_t requestFrame = 0;
    };

    struct Prefetched; // a key and its template being built, or built (AssetStore.cpp)

    // The content file and builder of a key (main thread), then the read and the build (any thread).
    bool FindSource(std::string_view key, std::filesystem::path& file, Builder& builder, Source& source,
                    std::string& error) const;
    static bool BuildFromFile(std::string_view key, const std::filesystem::path& file, const Builder& builder,
                              const Source& source,
                              Template& out, std::string& error);
    // The prefetched template of key, waited for if still building; false when there is none or its build failed.
    bool TakePrefetched(std::string_view key, Template& out);
    bool ParentStillAlive(const Slot& slot) const;
    void Release(uint32_t index);

    World& mWorld;
    std::map<std::string, Builder, std::less<>> mBuilders; // by lower-case folder
    std::map<std::string, Source, std::less<>> mSources;   // by lower-case folder
    std::map<std::string, Template, std::less<>> mTemplates;
    SlotPool<Slot> mSlots; // a slot in use is a pending request
    std::vector<AssetRequest> mQueue; // request order; stale entries are skipped
    std::vector<std::unique_ptr<Prefetched>> mPrefetched; // oldest first, at most cPrefetchKept
};

} // namespace Engine
