/*
 * Tests object pools: handing copies out and taking them back, growing when empty, recycling,
 * clearing, the pool registry and the reports about bad templates. PoolTest builds small pools by
 * hand: its constructor registers three templates, MakePool adds a pool once the manager exists,
 * and initialisation must then run before the initial copies are there. The copies log the
 * callbacks they get, so a test can compare exact call sequences. MainScenePoolTest boots the
 * whole game and checks the pools of the real scene, and the last test times a money icon's flight
 * in steps of a sixtieth of a second.
 */
#include "core/pools/GamePools.h"
#include "core/pools/PoolManager.h"
#include "core/pools/PoolRandom.h"
#include "core/pools/PoolableComponent.h"
#include "core/services/ServiceManager.h"
#include "gameplay/money/MoneyController.h"
#include "support/GameFixture.h"
#include "support/WorldFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Zalt::Core;

namespace {

// A pooled kind that records what its pool tells it.
class TestPoolable : public PoolableComponent {
public:
    void Create() override { calls.push_back("Create"); }
    void Active() override { calls.push_back("Active"); }
    void Inactive() override { calls.push_back("Inactive"); }
    char kind = '?'; // the template it was made from
    // Appended to on each callback, so order and number are checked in one comparison: a copy made
    // at start-up reads Create, Inactive, one made on demand reads Create, Active.
    std::vector<std::string> calls;
};

class TestPool : public Pool<TestPoolable> {
public:
    ZALT_CLASS_NAME(TestPool)
};

// The registry takes one pool per class, so a test that needs two pools side by side needs a
// second class over the same poolable type.
class OtherPool : public Pool<TestPoolable> {
public:
    ZALT_CLASS_NAME(OtherPool)
};

// Used both to register the templates and to fill a pool's list, so the keys match: 'A' gives
// Assets/Props/TestPoolableA.prefab.
std::string KeyOf(char kind) { return std::string("Assets/Props/TestPoolable") + kind + ".prefab"; }

class PoolTest : public TestSupport::WorldFixture {
protected:
    PoolTest() {
        Scene().CreateObject("ServiceManager").AddComponent<ServiceManager>();
        // The lambda captures kind by value because it runs when a pool makes a copy, long after
        // this loop variable is gone.
        for (char kind : {'A', 'B', 'C'})
            World().Assets().RegisterTemplate(
                KeyOf(kind), Engine::Template(KeyOf(kind), [kind](Engine::Scene& scene, Engine::Transform* parent)
                                                                -> Engine::GameObject& {
                    Engine::GameObject& object = scene.CreateObject(std::string("Copy") + kind, parent);
                    // Marks the copy with its template's letter, so a test can read the mix back
                    // from the copies.
                    object.AddComponent<TestPoolable>().kind = kind;
                    return object;
                }));
    }

    // Creates the manager on first use and returns the same one afterwards.
    PoolManager& Manager() {
        if (!mManager) mManager = &Scene().CreateObject("PoolManager").AddComponent<PoolManager>();
        return *mManager;
    }

    // The manager is made first because a pool registers itself while its component is added.
    // Count and templates are filled in after that, so the pool holds no copies until it is
    // initialised.
    template <class P = TestPool> P& MakePool(int count, const std::vector<std::string>& templates) {
        Manager();
        P& pool = Scene().CreateObject(std::string(P::StaticClassName())).template AddComponent<P>();
        pool._numOfInitObj = count;
        pool._objectList = templates;
        return pool;
    }

    // Runs the start-up routine of the pool service, as the loader does.
    void InitializePools() {
        // Initialize is a routine, so it has to be started and given a frame; one step is enough
        // for the small pools used here.
        Manager().StartRoutine(Manager().Initialize());
        Step();
    }

    PoolManager* mManager = nullptr;
};

bool Shown(TestPoolable* copy) { return copy->GetGameObject().ActiveSelf(); }

// Five copies are made up front and six are taken, so the sixth request finds the pool empty and
// has to create one. Returned copies join at the back and leave from the front.
TEST_F(PoolTest, GrowsByOneWhenEmptyAndReusesTheOldestFirst) {
    TestPool& pool = MakePool(5, {KeyOf('A')});
    InitializePools();

    ASSERT_EQ(pool.InPoolCount(), 5u);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
    ASSERT_NE(pool.InactiveParent(), nullptr);
    EXPECT_EQ(pool.InactiveParent()->Name(), "ParentForInactiveObj");
    EXPECT_EQ(pool.ActiveParent()->Name(), "ParentForActiveObj");
    EXPECT_EQ(pool.InactiveParent()->GetTransform().Parent(), &pool.GetTransform());
    // Taken by value, because the pool's own list changes as soon as copies are handed out.
    const std::vector<TestPoolable*> initial = pool.InactiveList();
    for (TestPoolable* copy : initial) {
        EXPECT_FALSE(Shown(copy));
        EXPECT_EQ(copy->GetTransform().Parent(), &pool.InactiveParent()->GetTransform());
        EXPECT_EQ(copy->calls, (std::vector<std::string>{"Create", "Inactive"}));
    }

    std::vector<TestPoolable*> out(6);
    for (TestPoolable*& handed : out) handed = pool.GetFromPool();
    EXPECT_EQ(pool.HandedOutCount(), 6u);
    EXPECT_EQ(pool.InPoolCount(), 0u);
    EXPECT_EQ(pool.CopyCount(), 6u);
    // The comparison runs over the five initial copies only, so the extra sixth entry of out does
    // not matter.
    EXPECT_TRUE(std::equal(initial.begin(), initial.end(), out.begin())) << "the initial copies go out in pool order";
    EXPECT_EQ(std::count(initial.begin(), initial.end(), out[5]), 0) << "the sixth copy is new";
    // A copy made on demand goes straight out, without the Inactive call that the initial ones
    // got.
    EXPECT_EQ(out[5]->calls, (std::vector<std::string>{"Create", "Active"}));
    for (TestPoolable* copy : out) {
        EXPECT_TRUE(Shown(copy));
        EXPECT_EQ(copy->GetTransform().Parent(), &pool.ActiveParent()->GetTransform());
    }
    // The active list keeps the order of handing out, which recycling relies on to find the oldest
    // copy.
    EXPECT_EQ(pool.ActiveList(), out);

    // Returned in the order 2, 4, 1: handed out again in that order, without new copies.
    for (int index : {2, 4, 1}) pool.PutToPool(out[index]);
    EXPECT_FALSE(Shown(out[2]));
    EXPECT_EQ(out[2]->calls.back(), "Inactive");
    // Taking 1, 2 and 4 out of the middle leaves the others in their order.
    EXPECT_EQ(pool.ActiveList(), (std::vector<TestPoolable*>{out[0], out[3], out[5]}));
    EXPECT_EQ(pool.GetFromPool(), out[2]);
    EXPECT_EQ(pool.GetFromPool(), out[4]);
    EXPECT_EQ(pool.GetFromPool(), out[1]);
    EXPECT_EQ(pool.CopyCount(), 6u);
}

TEST_F(PoolTest, RecyclingHandsOutTheOldestCopyOutInsteadOfMakingOne) {
    TestPool& pool = MakePool(3, {KeyOf('A')});
    InitializePools();
    std::vector<TestPoolable*> out;
    out.reserve(3);
    for (int i = 0; i < 3; ++i) out.push_back(pool.GetFromPoolRecycling());
    // Empty: the copy handed out longest ago is taken back and handed out again, and again.
    EXPECT_EQ(pool.GetFromPoolRecycling(), out[0]);
    // The recycled out[0] went to the back of the active list, so the oldest one is now out[1].
    EXPECT_EQ(pool.GetFromPoolRecycling(), out[1]);
    // Made and put away at start-up, handed out, then taken back and handed out once more by the
    // recycling call.
    EXPECT_EQ(out[0]->calls, (std::vector<std::string>{"Create", "Inactive", "Active", "Inactive", "Active"}));
    // After out[0] and out[1] were recycled in turn, out[2] is the oldest and would be next.
    EXPECT_EQ(pool.ActiveList(), (std::vector<TestPoolable*>{out[2], out[0], out[1]}));
    EXPECT_EQ(pool.CopyCount(), 3u);
    // A pool with nothing out still makes its first copy.
    OtherPool& empty = MakePool<OtherPool>(0, {KeyOf('A')});
    // The manager's routine ran before this pool was added, so the pool is initialised directly.
    // With a count of 0 that makes no copies, and the request below has neither a pooled nor an
    // active one to use.
    empty.Initialize();
    EXPECT_NE(empty.GetFromPoolRecycling(), nullptr);
    EXPECT_EQ(empty.CopyCount(), 1u);
}

TEST_F(PoolTest, TakingBackACopyThatWasNotHandedOutStillPoolsIt) {
    TestPool& pool = MakePool(0, {KeyOf('A')});
    InitializePools();
    TestPoolable* copy = pool.GetFromPool();
    // Clear takes back the copy that is out, so from here on the active list is empty and the copy
    // is already pooled.
    pool.Clear();
    ASSERT_EQ(pool.InPoolCount(), 1u);

    // A stray copy (say, kept by a level after the clear) goes back in once more: hidden, pooled.
    copy->GetGameObject().SetActive(true);
    // The copy is not on the active list, yet the return is carried out: it is hidden again and
    // one more entry is added, so the count goes from 1 to 2.
    pool.PutToPool(copy);
    EXPECT_FALSE(Shown(copy));
    EXPECT_EQ(pool.InPoolCount(), 2u);
    EXPECT_EQ(pool.HandedOutCount(), 0u);
}

TEST_F(PoolTest, NewCopiesAreASeededRandomMixOfTheTemplatesAndKeepTheirTemplate) {
    const std::vector<std::string> keys{KeyOf('A'), KeyOf('B'), KeyOf('C')};
    // Seeded right before the pool makes its copies, so nothing else draws from the shared random
    // sequence in between.
    PoolRandom::Seed(7);
    TestPool& first = MakePool(60, keys);
    first.Initialize();
    // Making the first 60 copies moved the sequence on; without a second seeding the two mixes
    // could not be compared.
    PoolRandom::Seed(7);
    OtherPool& second = MakePool<OtherPool>(60, keys);
    second.Initialize();

    std::string kinds, again;
    for (TestPoolable* copy : first.InactiveList()) kinds += copy->kind;
    for (TestPoolable* copy : second.InactiveList()) again += copy->kind;
    EXPECT_EQ(kinds, again) << "the same seed gives the same mix";
    // The fixed seed keeps this repeatable: the same 60 picks come up on each run.
    for (char kind : {'A', 'B', 'C'}) EXPECT_NE(kinds.find(kind), std::string::npos) << kind;
    EXPECT_NE(kinds.find_first_not_of(kinds[0]), std::string::npos);

    // Reuse never changes what a copy was made from.
    TestPoolable* copy = first.GetFromPool();
    const char kind = copy->kind;
    first.PutToPool(copy);
    // The returned copy is at the back of a pool of 60, so the 60th request is the one that
    // reaches it.
    for (size_t i = 0; i < 60; ++i) {
        TestPoolable* next = first.GetFromPool();
        if (next == copy) {
            EXPECT_EQ(next->kind, kind);
        }
    }
}

// The pools of the real main scene (content/props/Pools.json), once start-up has made their copies.
class MainScenePoolTest : public TestSupport::GameFixture {};

TEST_F(MainScenePoolTest, ClearHidesEveryCopyOfEveryPoolOfTheMainScene) {
    // Starts before the boot, so errors logged while the scene loads and the pools fill are
    // counted too.
    Engine::Log::Capture log;
    Boot();
    ASSERT_TRUE(StepUntilStarted());
    EXPECT_EQ(log.Count(Engine::Log::Level::Error), 0u);
    PoolManager* const manager = Service<PoolManager>();

    // Compared as a whole list, so names, number and registration order all count. Adding,
    // removing or moving a pool in the scene's content means changing this table.
    const std::vector<std::string> table{
        "InGameMoneyPool",    "GemPool",           "WeldBallBronzPool",   "WeldBallCobaltPool",
        "WeldBallGemPool",    "WeldBallGinPool",   "WeldBallGoldenPool",  "WeldBallPearlPool",
        "WeldBallRainbowPool", "WeldBallRubyPool", "WeldBoolPool",        "ShootParticlePool",
        "ScoreBoardPool",     "WeldBarDiamondPool", "MoneyPool",          "UpgradeButtonParticlePool"};
    std::vector<std::string> registered;
    for (const auto& entry : manager->Pools()) {
        registered.push_back(entry.name);
        EXPECT_GT(entry.pool->InPoolCount(), 0u) << entry.name << " has copies from its content";
    }
    EXPECT_EQ(registered, table);

    // Hand out more than some pools hold, then clear.
    for (int i = 0; i < 30; ++i) {
        manager->GetPool<InGameMoneyPool>()->GetFromPool();
        manager->GetPool<GemPool>()->GetFromPool();
        manager->GetPool<WeldBallRainbowPool>()->GetFromPool();
        manager->GetPool<MoneyPool>()->GetFromPool();
        manager->GetPool<UpgradeButtonParticlePool>()->GetFromPool();
    }
    EXPECT_EQ(manager->GetPool<UpgradeButtonParticlePool>()->HandedOutCount(), 30u);
    manager->Clear();

    for (const auto& entry : manager->Pools()) {
        const Pool<>& pool = *entry.pool;
        EXPECT_EQ(pool.HandedOutCount(), 0u) << entry.name;
        EXPECT_EQ(pool.ActiveParent()->GetTransform().ChildCount(), 0u) << entry.name;
        const Engine::Transform& parked = pool.InactiveParent()->GetTransform();
        // Equal numbers show that no returned copy was left under another parent and that none is
        // listed twice, which would put the count above the children.
        EXPECT_EQ(parked.ChildCount(), pool.InPoolCount()) << entry.name;
        for (const Engine::Transform* child : parked.Children())
            EXPECT_FALSE(child->GetGameObject().ActiveSelf()) << entry.name;
    }
    // This holds only while the pool starts with 30 copies or fewer; a larger initial count in the
    // content would leave more than 30 here.
    EXPECT_EQ(manager->GetPool<UpgradeButtonParticlePool>()->InPoolCount(), 30u);

    const nlohmann::json dump = World().Dump().Build();
    // The dump is const, and indexing a const JSON object with an absent key is undefined, so the
    // key is asserted first.
    ASSERT_TRUE(dump.contains("pools"));
    EXPECT_EQ(dump["pools"]["UpgradeButtonParticlePool"]["inPool"], 30);
    EXPECT_EQ(dump["pools"]["UpgradeButtonParticlePool"]["handedOut"], 0);
}

TEST_F(PoolTest, RegistryRefusesASecondPoolOfAClassAndReportsMissingOnes) {
    TestPool& first = MakePool(1, {KeyOf('A')});
    Engine::Log::Capture log;
    // Registration happens while the component is added, so the error is logged here without any
    // initialisation. The first pool stays the registered one.
    MakePool(1, {KeyOf('B')});
    EXPECT_TRUE(log.Contains("failed to register TestPool", Engine::Log::Level::Error));
    EXPECT_EQ(mManager->GetPool<TestPool>(), &first);
    EXPECT_EQ(mManager->Pools().size(), 1u);

    EXPECT_EQ(mManager->GetPool<OtherPool>(), nullptr);
    EXPECT_TRUE(log.Contains("key not found for pool: 'OtherPool'", Engine::Log::Level::Error));
}

TEST_F(PoolTest, BadTemplatesAreReportedAndMakeNoCopies) {
    // This template can be found and built, but its object carries no poolable component, which is
    // a different failure from an unknown key.
    World().Assets().RegisterTemplate(
        "Assets/Props/Bare.prefab",
        Engine::Template("Bare", [](Engine::Scene& scene, Engine::Transform* parent) -> Engine::GameObject& {
            return scene.CreateObject("Bare", parent);
        }));
    // The unknown key is reported for its list entry, and since no other entry is left, a second
    // error says that the list has no usable template.
    TestPool& missing = MakePool(2, {"Assets/Props/NoSuchThing.prefab"});
    OtherPool& bare = MakePool<OtherPool>(2, {"Assets/Props/Bare.prefab"});
    Engine::Log::Capture log;
    InitializePools();

    EXPECT_TRUE(log.Contains("TestPool on 'TestPool': _objectList[0]", Engine::Log::Level::Error));
    EXPECT_TRUE(log.Contains("TestPool on 'TestPool': _objectList has no usable template", Engine::Log::Level::Error));
    EXPECT_TRUE(log.Contains("OtherPool on 'OtherPool': _objectList[0] 'Assets/Props/Bare.prefab' has no component",
                             Engine::Log::Level::Error));
    // A request does not try again to build from the bad entry: it returns null and makes nothing.
    EXPECT_EQ(missing.GetFromPool(), nullptr);
    EXPECT_EQ(bare.GetFromPool(), nullptr);
    EXPECT_EQ(missing.CopyCount() + bare.CopyCount(), 0u);
}

TEST_F(PoolTest, MoneyIconScattersThenJumpsToItsTarget) {
    auto& icon = Scene().CreateObject("MoneyIcon").AddComponent<MoneyController>();
    const Engine::Vec3 create(500.0f, 300.0f, 0.0f), target(900.0f, 1800.0f, 0.0f), scale(0.5f);
    // Fixes the scatter offset, so the check below that the icon really moved cannot fail by
    // chance.
    PoolRandom::Seed(3);
    // The returned tween stands for the scatter alone; it is over before the flight to the target
    // begins.
    const Engine::Tween scatter = icon.Move(target, create, scale, 4); // starts 0.1 s late
    EXPECT_EQ(icon.GetTransform().Position(), create);

    Step(5); // 0.083 s: still waiting
    EXPECT_EQ(icon.GetTransform().Position(), create);
    EXPECT_TRUE(scatter.IsActive());

    Step(10); // 0.25 s: scatter done (0.1 s late, 0.1 s long)
    EXPECT_FALSE(scatter.IsActive());
    // Measured once the scatter has ended, then reused to show that the icon rests there until the
    // flight.
    const Engine::Vec3 offset = icon.GetTransform().Position() - create;
    for (float value : {offset.x, offset.y}) {
        EXPECT_EQ(value, std::floor(value)) << "whole offsets";
        EXPECT_GE(value, -200.0f);
        EXPECT_LT(value, 200.0f);
    }
    EXPECT_EQ(offset.z, 0.0f);
    EXPECT_NE(offset, Engine::Vec3(0.0f));

    // 30 steps have passed by now, 0.5 s, while the flight starts at 0.1 + 0.1 + 0.35 = 0.55 s.
    Step(15); // 0.5 s: the flight starts 0.35 s after the scatter, not yet
    EXPECT_EQ(icon.GetTransform().Position(), create + offset);
    EXPECT_EQ(icon.GetTransform().LocalScale(), Engine::Vec3(1.0f));

    // 100 steps in all; the flight ends at 0.55 + 1 = 1.55 s, so position and scale are final.
    Step(70); // 1.67 s: past the scatter, 0.35 s and the 1 s flight
    EXPECT_EQ(icon.GetTransform().Position(), target);
    EXPECT_EQ(icon.GetTransform().LocalScale(), scale);
}

} // namespace
