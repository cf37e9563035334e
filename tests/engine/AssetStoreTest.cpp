/*
 * Checks how the asset store turns a key into an object in the scene. A key maps to a JSON file in
 * the content folder, the builder registered for that folder turns the JSON into a Template, and a
 * later world step makes the instance and calls the requester back. The fixture owns a world over
 * two temporary folders and a "Levels" builder; tests write files, send requests and step frames.
 * Further tests cover failures, cancelling, templates held in memory, and prefetching, which reads
 * and builds on another thread before the request comes.
 */
#include "support/WorldFixture.h"

#include "engine/core/Log.h"
#include "engine/platform/AssetStore.h"
#include "engine/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Records what a callback received and in which frame.
struct Arrival {
    GameObject* instance = nullptr;
    std::string error;
    // Stays at -1 until the callback runs; the first stepped frame is number 1.
    int64_t frame = -1;
    // Counted rather than flagged, so a second delivery of the same request would show.
    int calls = 0;
};

// Requests an asset from inside a frame's hook.
class Requester : public Component {
public:
    std::function<void()> onLateUpdate;

protected:
    void LateUpdate() override {
        // The exchange empties the hook before calling it, so it runs in one frame and not again
        // in the following ones.
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
};

class AssetStoreTest : public ::testing::Test {
protected:
    AssetStoreTest() {
        // The world comes first because the builder is registered with the store it owns.
        mWorld = std::make_unique<Engine::World>(WorldDesc{mData.Path(), mContent.Path()});
        // A level is {"name": ..., "children": N}; "fail" and "throw" exercise builder errors.
        Assets().RegisterBuilder("Levels", [](const nlohmann::json& asset, const std::string&, Template& out,
                                              std::string& error) {
            // The first way to fail: return false with a message. The store is expected to put the
            // file's path in front of it.
            if (asset.contains("fail")) {
                error = "objects[2].position: expected array";
                return false;
            }
            // The second way to fail: at() throws for a missing key, and the store must turn that
            // into an ordinary error.
            const std::string name = asset.at("name").get<std::string>(); // throws when missing
            const int children = asset.value("children", 0);
            // Name and count are captured by value because the template runs later, when the
            // builder's locals are gone.
            out = Template(name, [name, children](Engine::Scene& scene, Transform* parent) -> GameObject& {
                GameObject& root = scene.CreateObject(name, parent);
                for (int i = 0; i < children; ++i) scene.CreateObject("child" + std::to_string(i), &root.GetTransform());
                return root;
            });
            return true;
        });
    }

    Engine::World& World() { return *mWorld; }
    AssetStore& Assets() { return mWorld->Assets(); }
    // Uses a fixed frame time, so tests count frames and do not depend on the speed of the
    // machine.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) mWorld->Step(1.0f / 60.0f);
    }
    void WriteContent(const std::string& relative, const std::string& text) {
        const fs::path file = mContent.Path() / relative;
        // Creates the folder on demand, so a test can write to any relative path without preparing
        // it.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Sends a request whose callback fills in the arrival. The callback holds a reference to it,
    // so the arrival must live until the request is delivered or cancelled.
    AssetRequest Request(const std::string& key, Arrival& arrival, Transform* parent = nullptr) {
        return Assets().Instantiate(key, parent, [this, &arrival](GameObject* instance, const std::string& error) {
            arrival.instance = instance;
            arrival.error = error;
            arrival.frame = mWorld->GetClock().FrameCount();
            ++arrival.calls;
        });
    }
    fs::path ContentPath() const { return mContent.Path(); }

private:
    TestSupport::TempFolder mData;
    TestSupport::TempFolder mContent;
    // Declared after the two folders and therefore destroyed before them, so the files outlast the
    // world that uses them.
    std::unique_ptr<Engine::World> mWorld;
};

TEST_F(AssetStoreTest, CompletesInALaterFrameUnderTheParent) {
    WriteContent("levels/3.json", R"({"name": "Level3", "children": 2})");
    GameObject& holder = World().GetScene().CreateObject("holder");

    Arrival arrival;
    const AssetRequest request = Request("Assets/Levels/3.prefab", arrival, &holder.GetTransform());
    // The request is pending as soon as it is made and the callback has not run, so a caller can
    // store the handle before anything arrives.
    EXPECT_TRUE(Assets().IsPending(request));
    EXPECT_EQ(Assets().PendingCount(), 1u);
    EXPECT_EQ(arrival.calls, 0);
    Step();
    ASSERT_EQ(arrival.calls, 1);
    EXPECT_EQ(arrival.frame, 1);
    EXPECT_EQ(arrival.error, "");
    ASSERT_NE(arrival.instance, nullptr);
    EXPECT_EQ(arrival.instance->Name(), "Level3");
    EXPECT_EQ(arrival.instance->GetTransform().ChildCount(), 2u);
    EXPECT_EQ(arrival.instance->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_FALSE(Assets().IsPending(request));
    EXPECT_EQ(Assets().PendingCount(), 0u);
    // Further frames must not deliver the finished request again.
    Step(2);
    EXPECT_EQ(arrival.calls, 1);
}

TEST_F(AssetStoreTest, RequestsFromInsideAFrameOrACallbackWaitForTheNextFrame) {
    // This key does not have the Assets form and has no file; a template registered under it is
    // enough.
    Assets().RegisterTemplate("Generated/1", Template("gen", [](Engine::Scene& scene, Transform* parent) -> GameObject& {
                                  return scene.CreateObject("generated", parent);
                              }));
    Arrival fromHook, chained;
    Requester& requester = World().GetScene().CreateObject("requester").AddComponent<Requester>();
    requester.onLateUpdate = [&] {
        Assets().Instantiate("Generated/1", nullptr, [&](GameObject* instance, const std::string& error) {
            fromHook.instance = instance;
            fromHook.error = error;
            fromHook.frame = World().GetClock().FrameCount();
            ++fromHook.calls;
            Request("Generated/1", chained); // made while completions are delivered
        });
    };
    // The hook makes its request during this frame, and the request must not be served at the end
    // of the same one.
    Step(); // frame 1: requested in the late hook
    EXPECT_EQ(fromHook.calls, 0);
    Step(); // frame 2: served; the chained request waits
    ASSERT_EQ(fromHook.calls, 1);
    EXPECT_EQ(fromHook.frame, 2);
    ASSERT_NE(fromHook.instance, nullptr);
    EXPECT_EQ(fromHook.instance->Name(), "generated");
    EXPECT_EQ(chained.calls, 0);
    // The chained request was made during the delivery in frame 2, so it arrives in frame 3.
    // Serving it at once would let a callback that keeps asking hold up the frame.
    Step();
    EXPECT_EQ(chained.calls, 1);
    EXPECT_EQ(chained.frame, 3);
}

// Each case fails at a different stage: no file, broken JSON, an error from the builder, an
// exception in the builder, no builder for the folder, and a malformed key. All of them must end
// in one callback with null and a message that names the file, or the key when there is no file.
TEST_F(AssetStoreTest, FailuresReportNullWithTheFileAndAreLogged) {
    // The value is missing, so the parser stops at the closing brace, the tenth character; that is
    // the column expected below.
    WriteContent("levels/4.json", R"({"name": })");
    WriteContent("levels/5.json", R"({"fail": true})");
    WriteContent("levels/6.json", R"({"children": 1})");
    // This file is valid; the request fails because just "Levels" has a builder in this fixture.
    WriteContent("props/crate.json", R"({"name": "crate"})");
    struct Case {
        std::string key;
        std::vector<std::string> fragments;
    };
    const std::string levels = (ContentPath() / "levels").string();
    const std::vector<Case> cases = {
        {"Assets/Levels/9.prefab", {levels + "/9.json", "No such file"}},
        {"Assets/Levels/4.prefab", {levels + "/4.json", "line 1, column 10"}},
        {"Assets/Levels/5.prefab", {levels + "/5.json", "objects[2].position: expected array"}},
        {"Assets/Levels/6.prefab", {levels + "/6.json", "name"}},
        {"Assets/Props/crate.prefab", {(ContentPath() / "props" / "crate.json").string(), "no builder", "props"}},
        {"Levels/3.prefab", {"'Levels/3.prefab'", "Assets/<Folder>/<Name>.prefab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new capture per case, so an error logged by an earlier case cannot satisfy this one.
        Log::Capture capture;
        Arrival arrival;
        Request(c.key, arrival);
        Step();
        ASSERT_EQ(arrival.calls, 1);
        EXPECT_EQ(arrival.instance, nullptr);
        for (const std::string& fragment : c.fragments) EXPECT_NE(arrival.error.find(fragment), std::string::npos) << arrival.error;
        // The log must hold the same text that the callback received.
        EXPECT_TRUE(capture.Contains(arrival.error, Log::Level::Error));
    }
    // None of the failures may leave a half-built object in the scene.
    EXPECT_EQ(World().GetScene().ObjectCount(), 0u);
}

TEST_F(AssetStoreTest, KeysMapIntoTheContentFolderOnly) {
    struct Case {
        std::string key;
        std::string relative; // empty: rejected
    };
    // The folder part is turned to lower case while the file name keeps its case:
    // UI_Panels/Win-Panel becomes ui_panels/Win-Panel. The rejected keys try parent steps, empty
    // or extra parts, a wrong prefix or ending, and characters such as a space, a backslash or a
    // zero byte. That last key is given its length of 23, since a plain literal would end at the
    // zero byte.
    const std::vector<Case> cases = {
        {"Assets/Levels/3.prefab", "levels/3.json"},
        {"Assets/Levels/12.prefab", "levels/12.json"},
        {"Assets/UI_Panels/Win-Panel.prefab", "ui_panels/Win-Panel.json"},
        {"Assets/Levels/../../etc/passwd.prefab", ""},
        {"Assets/../Levels/3.prefab", ""},
        {"Assets/Levels/..prefab", ""},
        {"/Assets/Levels/3.prefab", ""},
        {"Assets//3.prefab", ""},
        {"Assets/Levels/.prefab", ""},
        {"Assets/Levels/A/3.prefab", ""},
        {"Assets/Levels/3.json", ""},
        {"assets/Levels/3.prefab", ""},
        {"Assets/Levels/3 .prefab", ""},
        {"Assets/Levels\\3.prefab", ""},
        {std::string("Assets/Levels/3\0.prefab", 23), ""},
        {"Assets/Levels/3.prefab.prefab", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const fs::path path = Assets().PathFor(c.key, error);
        if (c.relative.empty()) {
            // A rejected key gives an empty path together with a reason; callers can test either
            // one.
            EXPECT_TRUE(path.empty()) << c.key << " → " << path;
            EXPECT_NE(error, "") << c.key;
        } else {
            EXPECT_EQ(path, ContentPath() / c.relative) << c.key << ": " << error;
        }
    }
}

TEST_F(AssetStoreTest, CancelledRequestsAreNeverCalledBack) {
    WriteContent("levels/1.json", R"({"name": "One"})");
    Arrival first, second;
    const AssetRequest a = Request("Assets/Levels/1.prefab", first);
    const AssetRequest b = Request("Assets/Levels/1.prefab", second);
    // The first cancel succeeds and the second reports false, since the request is already gone.
    EXPECT_TRUE(Assets().Cancel(a));
    EXPECT_FALSE(Assets().Cancel(a));
    EXPECT_EQ(Assets().PendingCount(), 1u);

    // A slot reused by a new request does not revive the old handle.
    Arrival third;
    const AssetRequest c = Request("Assets/Levels/1.prefab", third);
    // The new request takes the freed slot, so both handles have the same index. The old one must
    // still be told apart, or cancelling it would drop somebody else's request.
    EXPECT_EQ(c.index, a.index);
    EXPECT_FALSE(Assets().IsPending(a));
    EXPECT_FALSE(Assets().Cancel(a));

    Step(2);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(third.calls, 1);
    // A delivered request can no longer be cancelled, and a default handle refers to none.
    EXPECT_FALSE(Assets().Cancel(b));
    EXPECT_FALSE(Assets().Cancel(AssetRequest{}));
}

TEST_F(AssetStoreTest, ParentDestroyedBeforeArrivalFails) {
    WriteContent("levels/1.json", R"({"name": "One"})");
    GameObject& parent = World().GetScene().CreateObject("parent");
    Requester& requester = World().GetScene().CreateObject("requester").AddComponent<Requester>();
    Arrival arrival;
    // The order matters: the parent is alive when the request is made and gone when the asset
    // arrives one frame later.
    requester.onLateUpdate = [&] {
        Request("Assets/Levels/1.prefab", arrival, &parent.GetTransform());
        World().GetScene().Destroy(parent); // freed at the end of this frame
    };
    Log::Capture capture;
    // The first frame runs the hook and frees the parent; the second tries to deliver.
    Step(2);
    ASSERT_EQ(arrival.calls, 1);
    EXPECT_EQ(arrival.instance, nullptr);
    EXPECT_NE(arrival.error.find("parent"), std::string::npos) << arrival.error;
    // One failure gives exactly one logged error, and the object must not turn up in the scene
    // without its parent.
    EXPECT_EQ(capture.Count(Log::Level::Error), 1u);
    EXPECT_EQ(World().GetScene().Find("One"), nullptr);
}

TEST_F(AssetStoreTest, TemplatesInMemoryWinOverFiles) {
    WriteContent("levels/2.json", R"({"name": "FromFile"})");
    // The registered key is one that also has a file, so the store has to choose between the two.
    Assets().RegisterTemplate("Assets/Levels/2.prefab",
                              Template("mem", [](Engine::Scene& scene, Transform* parent) -> GameObject& {
                                  return scene.CreateObject("FromMemory", parent);
                              }));
    Arrival arrival;
    Request("Assets/Levels/2.prefab", arrival);
    Step();
    ASSERT_NE(arrival.instance, nullptr);
    EXPECT_EQ(arrival.instance->Name(), "FromMemory");

    Assets().UnregisterTemplate("Assets/Levels/2.prefab");
    // With the memory template removed, the same key falls back to the file. LoadTemplate hands
    // the template back directly, without a request or a frame.
    Template loaded;
    std::string error;
    ASSERT_TRUE(Assets().LoadTemplate("Assets/Levels/2.prefab", loaded, error)) << error;
    EXPECT_EQ(loaded.Name(), "FromFile");
}

// A builder for "Props" that counts its builds and notes the thread they ran on.
struct CountingBuilder {
    // Both values are atomic because the builder may write them on a worker thread while the test
    // reads them.
    std::atomic<int> builds{0};
    std::atomic<bool> onMainThread{false};
    // Taken when the struct is constructed, so it has to be created on the thread that runs the
    // test.
    std::thread::id mainThread = std::this_thread::get_id();

    // The returned builder keeps a pointer to this struct, which must therefore outlive the builds
    // that use it.
    AssetStore::Builder Builder() {
        return [this](const nlohmann::json& asset, const std::string&, Template& out, std::string& error) {
            if (std::this_thread::get_id() == mainThread) onMainThread = true;
            // The thread flag is set before the count goes up, so a test that has seen the count
            // can rely on the flag. The count rises before the template is made: it tells that the
            // file was read and a build began, not that it finished.
            ++builds;
            if (asset.contains("fail")) {
                error = "objects[0].name: expected text";
                return false;
            }
            const std::string name = asset.at("name").get<std::string>();
            out = Template(name, [name](Engine::Scene& scene, Transform* parent) -> GameObject& {
                return scene.CreateObject(name, parent);
            });
            return true;
        };
    }
    // Polls every 5 ms, for about 10 s at most, and returns false if the builds have not come by
    // then, so a stuck worker fails the test instead of hanging it.
    bool WaitForBuilds(int count) const {
        for (int i = 0; i < 2000 && builds < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return builds >= count;
    }
};

TEST_F(AssetStoreTest, APrefetchedAssetIsReadAndBuiltOffTheMainThreadAndArrivesWithoutReadingAgain) {
    CountingBuilder props;
    Assets().RegisterBuilder("Props", props.Builder());
    WriteContent("props/crate.json", R"({"name": "crate"})");
    Assets().Prefetch("Assets/Props/crate.prefab");
    EXPECT_TRUE(Assets().IsPrefetched("Assets/Props/crate.prefab"));
    // Waits before the file is removed below; otherwise the worker might find nothing to read.
    ASSERT_TRUE(props.WaitForBuilds(1));
    EXPECT_FALSE(props.onMainThread);
    fs::remove(ContentPath() / "props" / "crate.json"); // read already: the delivery needs no file

    for (int attempt = 0; attempt < 2; ++attempt) { // a retry of the same asset is served again
        SCOPED_TRACE(attempt);
        Arrival arrival;
        Request("Assets/Props/crate.prefab", arrival);
        Step();
        ASSERT_EQ(arrival.calls, 1);
        ASSERT_NE(arrival.instance, nullptr) << arrival.error;
        EXPECT_EQ(arrival.instance->Name(), "crate");
        EXPECT_EQ(arrival.frame, World().GetClock().FrameCount()); // the frame after the request, as ever
    }
    // Two deliveries and still one build: both instances came from the prefetched template.
    EXPECT_EQ(props.builds, 1);
}

TEST_F(AssetStoreTest, AFailedPrefetchIsForgottenAndTheDeliveryReadsTheFileItself) {
    CountingBuilder props;
    Assets().RegisterBuilder("Props", props.Builder());
    WriteContent("props/crate.json", R"({"fail": true})");
    Assets().Prefetch("Assets/Props/crate.prefab");
    // The builder counts its failed build too, so this wait also works for a prefetch that goes
    // wrong.
    ASSERT_TRUE(props.WaitForBuilds(1));

    {
        Log::Capture capture;
        Arrival arrival;
        Request("Assets/Props/crate.prefab", arrival);
        Step();
        ASSERT_EQ(arrival.calls, 1);
        EXPECT_EQ(arrival.instance, nullptr);
        // The error must be as complete as without a prefetch: the file's path, then the builder's
        // message.
        EXPECT_NE(arrival.error.find((ContentPath() / "props" / "crate.json").string() + ": objects[0].name"),
                  std::string::npos)
            << arrival.error;
        EXPECT_TRUE(capture.Contains(arrival.error, Log::Level::Error));
        EXPECT_FALSE(Assets().IsPrefetched("Assets/Props/crate.prefab"));
    }
    // The file is repaired after the failure. The next request has to read it again, so a
    // remembered error would show here.
    WriteContent("props/crate.json", R"({"name": "mended"})");
    Arrival arrival;
    Request("Assets/Props/crate.prefab", arrival);
    Step();
    ASSERT_NE(arrival.instance, nullptr) << arrival.error;
    EXPECT_EQ(arrival.instance->Name(), "mended");
}

TEST_F(AssetStoreTest, PrefetchKeepsTheLatestKeysAndMemoryTemplatesStillWin) {
    WriteContent("levels/1.json", R"({"name": "FromFile1"})");
    WriteContent("levels/2.json", R"({"name": "FromFile2"})");
    WriteContent("levels/3.json", R"({"name": "FromFile3"})");
    // Three keys are prefetched where two are kept, so the oldest, level 1, is dropped.
    for (const char* key : {"Assets/Levels/1.prefab", "Assets/Levels/2.prefab", "Assets/Levels/3.prefab"})
        Assets().Prefetch(key);
    // The expectations below are written for a limit of 2; this stops the test here if the
    // constant changes.
    ASSERT_EQ(AssetStore::cPrefetchKept, 2u);
    EXPECT_FALSE(Assets().IsPrefetched("Assets/Levels/1.prefab"));
    EXPECT_TRUE(Assets().IsPrefetched("Assets/Levels/2.prefab"));
    EXPECT_TRUE(Assets().IsPrefetched("Assets/Levels/3.prefab"));

    // Registered after the prefetch of the same key, and it must still win over the prefetched
    // file.
    Assets().RegisterTemplate("Assets/Levels/3.prefab",
                              Template("mem", [](Engine::Scene& scene, Transform* parent) -> GameObject& {
                                  return scene.CreateObject("FromMemory", parent);
                              }));
    Arrival fromMemory, evicted;
    Request("Assets/Levels/3.prefab", fromMemory);
    // Losing its prefetched copy does not make a key fail; the delivery reads the file as usual.
    Request("Assets/Levels/1.prefab", evicted);
    Step();
    ASSERT_NE(fromMemory.instance, nullptr);
    EXPECT_EQ(fromMemory.instance->Name(), "FromMemory");
    ASSERT_NE(evicted.instance, nullptr);
    EXPECT_EQ(evicted.instance->Name(), "FromFile1");
}

} // namespace
