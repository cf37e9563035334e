/*
 * Checks the scene side of a stepped world: when component hooks run, and how activation,
 * destruction, lookups and parenting treat a tree of objects. A recording component writes its
 * hooks to a journal, and the tests compare that with an exact order. Awake and OnEnable run
 * inside the call that first makes a component active, while Start, Update and LateUpdate wait for
 * Step. Clearing the journal between phases narrows a comparison to the hooks of the call or step
 * before it.
 */
#include "support/WorldFixture.h"

#include "engine/scene/Template.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Writes "<name>.<hook>" for every hook into a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference to the journal, so the journal must outlive the component; OnDisable and
    // OnDestroy still write late in its life.
    Recorder(std::vector<std::string>& journal, std::string name) : mJournal(journal), mName(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { mJournal.push_back(mName + "." + hook); }
    std::vector<std::string>& mJournal;
    std::string mName;
};

class SceneMarker : public Component {};
class SpecialSceneMarker : public SceneMarker {};

// The journal outlives the world, so hooks run at shutdown still have somewhere to write.
struct SceneJournal {
    std::vector<std::string> journal;
};

// The order of the bases matters: they are destroyed last to first, so the world with its
// components goes before the journal those components write to.
class SceneTest : public SceneJournal, public TestSupport::WorldFixture {};

TEST_F(SceneTest, HooksRunInFrameOrderAndCreationOrder) {
    GameObject& a = Scene().CreateObject("a");
    a.AddComponent<Recorder>(journal, "a");
    GameObject& b = Scene().CreateObject("b");
    b.AddComponent<Recorder>(journal, "b");
    // No step has run yet: both hooks come from within AddComponent, so "a" is finished before "b"
    // exists. Start is left to the first frame, where the Starts of both precede any Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(SceneTest, TemplateRunsEveryCreationHookBeforeEnableHooks) {
    // The builder may add components and deactivate children without a hook firing; Instantiate
    // runs the hooks once the builder has returned, Awake for the active tree and then OnEnable.
    // "hidden" is inactive by then and gets neither until it is activated.
    Template tree("tree", [this](Engine::Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = scene.CreateObject("root", parent);
        root.AddComponent<Recorder>(journal, "root");
        GameObject& child = scene.CreateObject("child", &root.GetTransform());
        child.AddComponent<Recorder>(journal, "child");
        GameObject& hidden = scene.CreateObject("hidden", &root.GetTransform());
        hidden.AddComponent<Recorder>(journal, "hidden");
        hidden.SetActive(false);
        EXPECT_TRUE(journal.empty()) << "no hook may run while the tree is being built";
        return root;
    });
    GameObject& root = Scene().Instantiate(tree);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"}));
    journal.clear();
    root.GetTransform().Find("hidden")->GetGameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesTheSubtreeButKeepsChildFlags) {
    GameObject& parent = Scene().CreateObject("parent");
    GameObject& child = Scene().CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(journal, "child");
    GameObject& off = Scene().CreateObject("off", &parent.GetTransform());
    off.SetActive(false);
    journal.clear();

    // ActiveSelf is the object's own flag, and ActiveInHierarchy also takes the parents into
    // account. The parent's switch changes the second for "child" and leaves the first, which is
    // how reactivation can tell "child" from "off".
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDisable"}));
    Step();
    EXPECT_EQ(journal.size(), 1u) << "inactive components get no frame hooks";

    parent.SetActive(true);
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_FALSE(off.ActiveInHierarchy()) << "a child that is inactive itself stays inactive";
    EXPECT_EQ(journal.back(), "child.OnEnable");
}

TEST_F(SceneTest, StartWaitsForTheFirstActiveFrame) {
    GameObject& object = Scene().CreateObject("late");
    // Deactivated before the component is added; the other way round Awake and OnEnable would run
    // inside AddComponent.
    object.SetActive(false);
    object.AddComponent<Recorder>(journal, "late");
    Step(3);
    EXPECT_TRUE(journal.empty()) << "an object that never was active is not created";
    object.SetActive(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                                 "late.LateUpdate"}));
}

TEST_F(SceneTest, DestructionIsDeferredToTheEndOfTheFrameWithChildren) {
    GameObject& parent = Scene().CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    GameObject& child = Scene().CreateObject("child", &parent.GetTransform());
    child.AddComponent<Recorder>(journal, "child");
    Step();
    journal.clear();

    Scene().Destroy(parent);
    EXPECT_EQ(Scene().Find("child"), &child) << "still there until the end of the frame";
    // The doomed objects get a full last frame. Their hooks then run in two passes, OnDisable for
    // parent and child before either OnDestroy, so the whole subtree is already disabled when
    // OnDestroy begins.
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"parent.Update", "child.Update", "parent.LateUpdate",
                                                 "child.LateUpdate", "parent.OnDisable", "child.OnDisable",
                                                 "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(Scene().Find("parent", true), nullptr);
    EXPECT_EQ(Scene().Find("child", true), nullptr);
    EXPECT_EQ(Scene().ObjectCount(), 0u);
    EXPECT_EQ(Scene().ComponentCount(), 0u);
}

TEST_F(SceneTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject& parent = Scene().CreateObject("parent");
    GameObject& child = Scene().CreateObject("child", &parent.GetTransform());
    Scene().Destroy(child);
    Step();
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(Scene().ObjectCount(), 1u);
}

TEST_F(SceneTest, LookupsTakeTheFirstMatch) {
    GameObject& root = Scene().CreateObject("root");
    GameObject& a = Scene().CreateObject("a", &root.GetTransform());
    GameObject& b = Scene().CreateObject("b", &root.GetTransform());
    SceneMarker& onA = a.AddComponent<SceneMarker>();
    SpecialSceneMarker& onB = b.AddComponent<SpecialSceneMarker>();

    // GetComponent looks at the object alone, and "root" has no marker. The search through parents
    // begins at the object itself, which is why "b" finds its own SpecialSceneMarker, matched
    // through the base type.
    EXPECT_EQ(root.GetComponent<SceneMarker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<SceneMarker>(), &onA);
    EXPECT_EQ(root.GetComponentInChildren<SpecialSceneMarker>(), &onB);
    EXPECT_EQ(b.GetComponentInParent<SceneMarker>(), &onB);
    EXPECT_EQ(Scene().FindObjectOfType<SceneMarker>(), &onA);

    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<SceneMarker>(), &onB) << "inactive children are skipped";
    EXPECT_EQ(root.GetComponentInChildren<SceneMarker>(true), &onA);
    EXPECT_EQ(Scene().FindObjectOfType<SceneMarker>(), &onB);
    std::vector<SceneMarker*> all;
    Scene().FindObjectsOfType<SceneMarker>(all, true);
    EXPECT_EQ(all, (std::vector<SceneMarker*>{&onA, &onB}));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPose) {
    GameObject& parent = Scene().CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale(Vec3(2.0f));
    GameObject& kept = Scene().CreateObject("kept");
    kept.GetTransform().SetPosition({12, 0, 0});
    // With true the world x stays 12 and the local value is solved for: (12 - 10) / 2 = 1 under a
    // parent at 10 with scale 2. Below, false keeps the local 1 instead, and the world x becomes
    // 10 + 2 * 1 = 12.
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    EXPECT_NEAR(kept.GetTransform().Position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(kept.GetTransform().LocalPosition().x, 1.0f, 1e-5f);

    GameObject& local = Scene().CreateObject("local");
    local.GetTransform().SetLocalPosition({1, 0, 0});
    local.GetTransform().SetParent(&parent.GetTransform(), false);
    EXPECT_NEAR(local.GetTransform().Position().x, 12.0f, 1e-5f);

    parent.SetActive(false);
    GameObject& moved = Scene().CreateObject("moved");
    moved.AddComponent<Recorder>(journal, "moved");
    // Drops the Awake and OnEnable that AddComponent wrote while "moved" was still active at the
    // root, leaving just what the move causes.
    journal.clear();
    moved.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_FALSE(moved.ActiveInHierarchy()) << "moving under an inactive parent deactivates";
    EXPECT_EQ(journal, (std::vector<std::string>{"moved.OnDisable"}));
}

TEST_F(SceneTest, RotationFollowsTheParentAndForwardIsPlusZ) {
    GameObject& parent = Scene().CreateObject("parent");
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    GameObject& child = Scene().CreateObject("child", &parent.GetTransform());
    // With the parent at the origin, the child's world position is the turned offset itself: (0,
    // 0, 1) becomes (1, 0, 0). The comparisons are approximate because a turn by 90 degrees is not
    // exact in floats.
    child.GetTransform().SetLocalPosition({0, 0, 1});
    const Vec3 position = child.GetTransform().Position();
    EXPECT_NEAR(position.x, 1.0f, 1e-5f) << "a quarter turn about y takes forward to the right";
    EXPECT_NEAR(position.z, 0.0f, 1e-5f);
    const Vec3 euler = parent.GetTransform().EulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
}

// Components without an Update or a LateUpdate stop being visited; the rest keep their order
// through disabling, re-enabling and the removal of others.
TEST_F(SceneTest, ComponentsWithOnlyOneHookOrNoneKeepTheOrderOfTheRest) {
    class Hooks : public Component {
    public:
        Hooks(std::vector<std::string>& journal, std::string name, bool update, bool late)
            : mJournal(journal), mName(std::move(name)), mUpdate(update), mLate(late) {}

    protected:
        // Only the hooks asked for answer; the others fall through to the base, as a class
        // without them would.
        void Update() override {
            // Doing nothing here instead of calling the base would not stand for a class without
            // the hook: such a class runs Component::Update.
            if (mUpdate)
                mJournal.push_back(mName + ".Update");
            else
                Component::Update();
        }
        void LateUpdate() override {
            if (mLate)
                mJournal.push_back(mName + ".LateUpdate");
            else
                Component::LateUpdate();
        }

    private:
        std::vector<std::string>& mJournal;
        std::string mName;
        bool mUpdate;
        bool mLate;
    };
    Component& a = Scene().CreateObject("a").AddComponent<Hooks>(journal, "a", true, true);
    Scene().CreateObject("none").AddComponent<SceneMarker>();
    GameObject& late = Scene().CreateObject("late");
    late.AddComponent<Hooks>(journal, "late", false, true);
    Scene().CreateObject("update").AddComponent<Hooks>(journal, "update", true, false);
    Scene().CreateObject("e").AddComponent<Hooks>(journal, "e", true, true);
    // Creation order with gaps: "none" appears nowhere, "late" is missing from the updates and
    // "update" from the late updates.
    const std::vector<std::string> all = {"a.Update",    "update.Update",    "e.Update",
                                          "a.LateUpdate", "late.LateUpdate", "e.LateUpdate"};
    Step();
    EXPECT_EQ(journal, all);
    journal.clear();
    Step();
    EXPECT_EQ(journal, all) << "the second frame, after the hookless ones were dropped";
    journal.clear();

    // Disabling works at once and "a" is gone from this step, while Destroy waits for the end of
    // the frame and "late" still gets its LateUpdate.
    a.SetEnabled(false);
    Scene().Destroy(late);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"update.Update", "e.Update", "late.LateUpdate", "e.LateUpdate"}))
        << "destroyed at the end of the frame";
    journal.clear();
    // Re-enabled, "a" comes back in front of "update", its place by creation, and not at the end
    // of the list.
    a.SetEnabled(true);
    Step();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Update", "update.Update", "e.Update", "a.LateUpdate", "e.LateUpdate"}));
}

TEST_F(SceneTest, ComponentsAddedDuringUpdateStartNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>& journal) : mJournal(journal) {}

    protected:
        void Update() override {
            // AddComponent runs Awake and OnEnable on the spot, in the middle of the Update pass,
            // but the new component is not taken into the frame already under way, LateUpdate
            // included. `mDone` keeps later frames from adding more.
            if (!mDone) GetGameObject().AddComponent<Recorder>(mJournal, "spawned");
            mDone = true;
        }

    private:
        std::vector<std::string>& mJournal;
        bool mDone = false;
    };
    Scene().CreateObject("spawner").AddComponent<Spawner>(journal);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable"}));
    journal.clear();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

} // namespace
