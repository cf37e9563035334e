#include "support/WorldFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletHeap.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

struct Heard {
    std::string self;
    const Collider* other;
    bool operator==(const Heard&) const = default;
};

// Writes every trigger-enter it hears into a shared journal, then runs an optional reaction.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<Heard>& journal) : mJournal(journal) {}
    std::function<void(Collider&)> react;

protected:
    void OnTriggerEnter(Collider& other) override {
        mJournal.push_back({GetGameObject().Name(), &other});
        if (react) react(other);
    }

private:
    std::vector<Heard>& mJournal;
};

struct PhysicsJournal {
    std::vector<Heard> heard;
};

class PhysicsTest : public PhysicsJournal, public TestSupport::WorldFixture {
public: // the case tables below build through these
    PhysicsWorld& Physics() { return World().Physics(); }

    // position is local to the parent.
    GameObject& Object(const std::string& name, const Vec3& position = Vec3(0.0f), Transform* parent = nullptr) {
        GameObject& object = Scene().CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        return object;
    }
    TriggerLog& Log(GameObject& object) { return object.AddComponent<TriggerLog>(heard); }
    BoxCollider& Box(GameObject& object, bool trigger, const Vec3& size = Vec3(1.0f)) {
        auto& box = object.AddComponent<BoxCollider>(size);
        box.isTrigger = trigger;
        return box;
    }
    Rigidbody& Body(GameObject& object, BodyType type = BodyType::Kinematic) {
        auto& body = object.AddComponent<Rigidbody>();
        body.type = type;
        return body;
    }
    // Logged objects: a kinematic body with a solid box, and a body-less trigger box.
    BoxCollider& Mover(const std::string& name, const Vec3& position = Vec3(0.0f)) {
        GameObject& object = Object(name, position);
        Log(object);
        Body(object);
        return Box(object, false);
    }
    BoxCollider& Zone(const std::string& name, const Vec3& position = Vec3(0.0f)) {
        GameObject& object = Object(name, position);
        Log(object);
        return Box(object, true);
    }
};

// A weld section's colliders come and go with their objects, and dynamic bodies bring stand-ins
// of every solid collider into the dynamics world: Bullet's memory for all of it is reused.
TEST_F(PhysicsTest, BulletReusesItsMemoryWhenCollidersComeAndGo) {
    auto playSection = [this] {
        std::vector<GameObject*> section;
        for (int i = 0; i < 40; ++i) {
            const int row = i / 8, column = i % 8;
            BoxCollider& box = Mover("plate" + std::to_string(i), Vec3(float(column), 0.0f, float(row)));
            section.push_back(&box.GetGameObject());
        }
        GameObject& diamond = Object("diamond", Vec3(0.0f, 3.0f, 0.0f));
        Body(diamond, BodyType::Dynamic);
        Box(diamond, false, Vec3(0.3f));
        section.push_back(&diamond);
        Step(10);
        for (GameObject* object : section) object->SetActive(false);
        Step(2);
        for (GameObject* object : section) object->SetActive(true);
        Step(2);
        for (GameObject* object : section) Scene().Destroy(*object);
        Step();
    };
    playSection(); // the first pass grows Bullet's pool to the section's peak
    const uint64_t grown = BulletHeap::Now().heapRequests;
    for (int pass = 0; pass < 3; ++pass) playSection();
    EXPECT_EQ(BulletHeap::Now().heapRequests, grown);
    EXPECT_GT(BulletHeap::Now().pooledBytes, 0u);
}

TEST_F(PhysicsTest, TriggerEnterFiresOncePerOverlapOnBothSidesAndAgainAfterSeparation) {
    BoxCollider& player = Mover("player", Vec3(0.0f, 0.0f, -5.0f));
    BoxCollider& coin = Zone("coin");
    Step();
    EXPECT_TRUE(heard.empty());

    player.GetTransform().SetPosition(Vec3(0.0f, 0.0f, -0.5f));
    Step();
    EXPECT_EQ(heard, (std::vector<Heard>{{"player", &coin}, {"coin", &player}}));
    EXPECT_EQ(Physics().LastPairCount(), 1u);
    heard.clear();
    Step(5); // still overlapping
    EXPECT_TRUE(heard.empty());

    player.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 3.0f));
    Step();
    EXPECT_EQ(Physics().LastPairCount(), 0u);
    player.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 0.4f));
    Step();
    EXPECT_EQ(heard, (std::vector<Heard>{{"player", &coin}, {"coin", &player}}));
}

TEST_F(PhysicsTest, EventsOfOnePassAreOrderedByCreationOfTheTwoObjects) {
    // Created in this order; the colliders are added in reverse, so Bullet's own order differs.
    GameObject& zoneA = Object("zoneA");
    GameObject& bodyP = Object("bodyP");
    GameObject& zoneB = Object("zoneB");
    GameObject& bodyQ = Object("bodyQ");
    for (GameObject* object : {&zoneA, &bodyP, &zoneB, &bodyQ}) Log(*object);
    Body(bodyQ);
    Body(bodyP);
    BoxCollider& q = Box(bodyQ, false);
    BoxCollider& b = Box(zoneB, true);
    BoxCollider& p = Box(bodyP, false);
    BoxCollider& a = Box(zoneA, true);
    Step();
    // zoneA-zoneB (no body) and bodyP-bodyQ (both solid) give nothing.
    EXPECT_EQ(heard, (std::vector<Heard>{{"zoneA", &p}, {"bodyP", &a}, {"zoneA", &q}, {"bodyQ", &a},
                                         {"bodyP", &b}, {"zoneB", &p}, {"zoneB", &q}, {"bodyQ", &b}}));
    EXPECT_EQ(Physics().LastPairCount(), 4u);
}

TEST_F(PhysicsTest, NoEventWhileAColliderIsOutOfTheWorldOrThePairIsNotEligible) {
    struct Case {
        const char* name;
        std::function<void(PhysicsTest&, BoxCollider& mover, BoxCollider& zone)> setUp;
        std::function<void(BoxCollider& mover, BoxCollider& zone)> restore; // then the event fires
        bool moverHasBody = true;
    };
    const std::vector<Case> cases = {
        {"disabled collider", [](PhysicsTest&, BoxCollider&, BoxCollider& zone) { zone.SetEnabled(false); },
         [](BoxCollider&, BoxCollider& zone) { zone.SetEnabled(true); }},
        {"inactive object",
         [](PhysicsTest&, BoxCollider& mover, BoxCollider&) { mover.GetGameObject().SetActive(false); },
         [](BoxCollider& mover, BoxCollider&) { mover.GetGameObject().SetActive(true); }},
        {"inactive parent",
         [](PhysicsTest& test, BoxCollider& mover, BoxCollider&) {
             GameObject& parent = test.Object("parent");
             mover.GetTransform().SetParent(&parent.GetTransform());
             parent.SetActive(false);
         },
         [](BoxCollider& mover, BoxCollider&) { mover.GetTransform().Parent()->GetGameObject().SetActive(true); }},
        {"two objects without a body", [](PhysicsTest&, BoxCollider& mover, BoxCollider&) { mover.isTrigger = true; },
         nullptr, false},
        {"two solid colliders", [](PhysicsTest&, BoxCollider&, BoxCollider& zone) { zone.isTrigger = false; },
         [](BoxCollider&, BoxCollider& zone) { zone.isTrigger = true; }},
        {"same body",
         [](PhysicsTest&, BoxCollider& mover, BoxCollider& zone) {
             zone.GetTransform().SetParent(&mover.GetTransform());
         },
         [](BoxCollider&, BoxCollider& zone) { zone.GetTransform().SetParent(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene().Clear();
        heard.clear();
        GameObject& moverObject = Object("mover");
        Log(moverObject);
        if (c.moverHasBody) Body(moverObject);
        BoxCollider& mover = Box(moverObject, false);
        BoxCollider& zone = Zone("zone", Vec3(0.0f, 0.0f, 0.5f));
        c.setUp(*this, mover, zone);
        Step(2);
        EXPECT_TRUE(heard.empty());
        if (!c.restore) continue;
        c.restore(mover, zone);
        Step();
        EXPECT_EQ(heard.size(), 2u);
    }
}

TEST_F(PhysicsTest, ABodyOnAnAncestorMakesTheChildColliderABody) {
    GameObject& root = Object("root", Vec3(0.0f, 0.0f, 10.0f));
    Body(root);
    GameObject& child = Object("child", Vec3(0.0f), &root.GetTransform());
    Log(child);
    BoxCollider& magnet = Box(child, true);
    BoxCollider& wall = Zone("wall"); // a body-less trigger: only the ancestor's body makes the pair
    Step();
    EXPECT_TRUE(heard.empty());
    root.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 0.5f));
    Step();
    EXPECT_EQ(heard, (std::vector<Heard>{{"child", &wall}, {"wall", &magnet}}));
    EXPECT_EQ(magnet.AttachedRigidbody(), root.GetComponent<Rigidbody>());
}

// A collider's body is looked up again when a body appears on an ancestor, when it moves under
// another parent, and when its body's object goes away.
TEST_F(PhysicsTest, AColliderFollowsBodiesAddedAboveItAndItsMovesBetweenParents) {
    GameObject& plain = Object("plain", Vec3(0.0f, 0.0f, 0.5f));
    GameObject& child = Object("child", Vec3(0.0f), &plain.GetTransform());
    Log(child);
    BoxCollider& magnet = Box(child, true);
    BoxCollider& wall = Zone("wall"); // body-less: only a body above the magnet makes the pair
    Step(2);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(magnet.AttachedRigidbody(), nullptr);

    Body(plain);
    Step();
    EXPECT_EQ(heard, (std::vector<Heard>{{"child", &wall}, {"wall", &magnet}})) << "a body added to the parent";
    heard.clear();

    GameObject& other = Object("other", Vec3(0.0f, 0.0f, 30.0f));
    child.GetTransform().SetParent(&other.GetTransform(), false);
    Step(2);
    EXPECT_TRUE(heard.empty()) << "moved under a body-less parent, far away";
    other.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 0.5f));
    Step();
    EXPECT_TRUE(heard.empty()) << "back over the wall, but with no body now";

    child.GetTransform().SetParent(&plain.GetTransform(), false);
    Step();
    EXPECT_EQ(heard.size(), 2u) << "under the body again";
    heard.clear();
    child.GetTransform().SetParent(nullptr, true);
    Scene().Destroy(plain);
    Step(2);
    child.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 20.0f));
    Step();
    child.GetTransform().SetPosition(Vec3(0.0f));
    Step();
    EXPECT_TRUE(heard.empty()) << "the body's object is gone";
}

TEST_F(PhysicsTest, DestroyingOrDisablingDuringACallbackIsSafeAndStopsLaterDeliveries) {
    BoxCollider& player = Mover("player");
    BoxCollider& coin = Zone("coin");
    BoxCollider& gem = Zone("gem");
    player.GetGameObject().GetComponent<TriggerLog>()->react = [&](Collider& other) {
        if (&other == &coin) Scene().Destroy(coin.GetGameObject());
        if (&other == &gem) gem.SetEnabled(false);
    };
    const ColliderHandle coinHandle = coin.Handle();
    EXPECT_EQ(Physics().Get(coinHandle), &coin);
    Step();
    // The coin and the gem each lose their own side of the event.
    EXPECT_EQ(heard, (std::vector<Heard>{{"player", &coin}, {"player", &gem}}));
    // The coin was removed at the end of the frame; the gem leaves the world at the next step.
    EXPECT_EQ(Physics().Get(coinHandle), nullptr);
    EXPECT_EQ(Physics().ColliderCount(), 2u);
    heard.clear();
    Step();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Physics().ColliderCount(), 1u);

    // A new collider may take the freed slot; the old handle stays stale.
    BoxCollider& next = Zone("next", Vec3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(next.Handle().index, coinHandle.index);
    EXPECT_EQ(Physics().Get(coinHandle), nullptr);
    EXPECT_EQ(Physics().Get(next.Handle()), &next);
}

TEST_F(PhysicsTest, SelfDestructionInTheFirstCallbackEndsThatEvent) {
    BoxCollider& player = Mover("player");
    Zone("coin");
    player.GetGameObject().GetComponent<TriggerLog>()->react = [&](Collider&) {
        Scene().Destroy(player.GetGameObject());
    };
    Step(2);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].self, "player");

    // Removing everything at once (a restart) inside a callback ends the delivery.
    Scene().Clear();
    heard.clear();
    BoxCollider& again = Mover("again");
    Zone("coin2");
    Zone("coin3");
    again.GetGameObject().GetComponent<TriggerLog>()->react = [&](Collider&) { Scene().Clear(); };
    Step(2);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(Physics().ColliderCount(), 0u);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitOnTheMask) {
    BoxCollider& gate = Box(Object("gate", Vec3(0.0f, 0.0f, 5.0f)), true);
    gate.GetGameObject().SetLayer(3);
    BoxCollider& wall = Box(Object("wall", Vec3(0.0f, 0.0f, 10.0f)), false);
    BoxCollider& far = Box(Object("far", Vec3(0.0f, 0.0f, 15.0f)), false);
    far.GetGameObject().SetLayer(1);
    Step();

    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(Vec3(0.0f), cForward * 3.0f, 100.0f, PhysicsWorld::cAllLayers, hit));
    EXPECT_EQ(hit.collider, &gate); // triggers are hit too
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    ASSERT_TRUE(Physics().Raycast(Vec3(0.0f), cForward, 100.0f, ~(1u << 3), hit));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(Physics().Raycast(Vec3(0.0f), cForward, 100.0f, 1u << 1, hit));
    EXPECT_EQ(hit.collider, &far);

    RaycastHit untouched;
    EXPECT_FALSE(Physics().Raycast(Vec3(0.0f), cForward, 9.0f, ~(1u << 3), untouched));
    EXPECT_EQ(untouched.collider, nullptr);
    EXPECT_FALSE(Physics().Raycast(Vec3(0.0f), -cForward, 100.0f, PhysicsWorld::cAllLayers, untouched));
    EXPECT_FALSE(Physics().Raycast(Vec3(0.0f), Vec3(0.0f), 100.0f, PhysicsWorld::cAllLayers, untouched));

    // A ray starting inside the wall does not hit it.
    ASSERT_TRUE(Physics().Raycast(Vec3(0.0f, 0.0f, 10.0f), cForward, 100.0f, 0b11u, hit));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // One starting just in front of a face (a ground check from the feet) hits it.
    ASSERT_TRUE(Physics().Raycast(Vec3(0.0f, 0.0f, 9.49f), cForward, 100.0f, 1u, hit));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.distance, 0.01f, 2e-3f);

    // Moved since the step (as the game does in Update): the ray sees the new pose.
    far.GetTransform().SetPosition(Vec3(0.0f, 0.0f, 7.0f));
    ASSERT_TRUE(Physics().Raycast(Vec3(0.0f), cForward, 100.0f, 1u << 1, hit));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
}

// A weld ray: 1 km long, cast from just above a thin plate, every frame. It must never slip past.
TEST_F(PhysicsTest, RaycastNeverMissesAThinPlateAlongALongRay) {
    BoxCollider& seam = Box(Object("seam", Vec3(0.3f, 0.05f, 12.5f)), false, Vec3(0.5f, 0.1f, 25.0f));
    GameObject& bend = Object("bend", Vec3(-2.0f, 0.05f, 12.5f));
    bend.GetTransform().SetLocalEuler(Vec3(0.0f, 30.0f, 0.0f));
    BoxCollider& bent = Box(bend, false, Vec3(0.4f, 0.1f, 6.0f));
    Step();

    int misses = 0;
    RaycastHit hit;
    for (int i = 0; i < 500; ++i) {
        const float z = 0.05f + 24.9f * static_cast<float>(i) / 499.0f;
        const float x = 0.3f + 0.24f * std::sin(static_cast<float>(i)); // anywhere across the strip
        if (!Physics().Raycast(Vec3(x, 1.2f, z), -cUp, 1000.0f, PhysicsWorld::cAllLayers, hit) || hit.collider != &seam ||
            std::abs(hit.point.y - 0.1f) > 1e-3f)
            ++misses;
    }
    EXPECT_EQ(misses, 0);
    // Along the bent strip's centre line.
    for (int i = -10; i <= 10; ++i) {
        const Vec3 along = bend.GetTransform().Position() + bend.GetTransform().Forward() * (0.28f * static_cast<float>(i));
        ASSERT_TRUE(Physics().Raycast(along + Vec3(0.0f, 1.2f, 0.0f), -cUp, 1000.0f, PhysicsWorld::cAllLayers, hit)) << i;
        EXPECT_EQ(hit.collider, &bent) << i;
    }
    // Just beside the strip: nothing.
    EXPECT_FALSE(Physics().Raycast(Vec3(0.3f + 0.26f, 1.2f, 12.0f), -cUp, 1000.0f, 1u, hit));
    // Down-forward onto a wall (a climb): the hit lies on the wall's face.
    BoxCollider& wall = Box(Object("wall", Vec3(0.0f, 3.0f, 40.0f)), false, Vec3(8.0f, 6.0f, 0.4f));
    Step();
    ASSERT_TRUE(Physics().Raycast(Vec3(0.0f, 2.0f, 39.5f), glm::normalize(Vec3(0.0f, -1.0f, 1.0f)), 1000.0f, 1u, hit));
    EXPECT_EQ(hit.collider, &wall);
    EXPECT_NEAR(hit.point.z, 39.8f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ShapesFollowTheirSizeCentreRotationAndScale) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> build; // at the origin; the ray comes down from y = 10
        float top;                              // expected hit height
    };
    const std::vector<Case> cases = {
        {"box", [](GameObject& o) { o.AddComponent<BoxCollider>(Vec3(1.0f, 3.0f, 1.0f)); }, 1.5f},
        {"box centre", [](GameObject& o) { o.AddComponent<BoxCollider>().center = Vec3(0.0f, 1.0f, 0.0f); }, 1.5f},
        {"box rolled", [](GameObject& o) {
             o.GetTransform().SetLocalEuler(Vec3(0.0f, 0.0f, 90.0f));
             o.AddComponent<BoxCollider>(Vec3(4.0f, 1.0f, 1.0f));
         }, 2.0f},
        {"box scaled", [](GameObject& o) {
             o.GetTransform().SetLocalScale(Vec3(1.0f, 2.0f, 1.0f));
             o.AddComponent<BoxCollider>();
         }, 1.0f},
        {"sphere scaled", [](GameObject& o) {
             o.GetTransform().SetLocalScale(Vec3(3.0f, 1.0f, 1.0f)); // the largest axis scales the radius
             o.AddComponent<SphereCollider>(0.5f);
         }, 1.5f},
        {"capsule", [](GameObject& o) { o.AddComponent<CapsuleCollider>(0.5f, 3.0f); }, 1.5f},
        {"capsule under a scaled parent", [](GameObject& o) {
             o.GetTransform().SetLocalScale(Vec3(1.0f, 2.0f, 1.0f));
             o.AddComponent<CapsuleCollider>(0.25f, 2.0f);
         }, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene().Clear();
        Step();
        c.build(Object(c.name));
        Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics().Raycast(Vec3(0.0f, 10.0f, 0.0f), -cUp, 100.0f, PhysicsWorld::cAllLayers, hit));
        EXPECT_NEAR(hit.point.y, c.top, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
}

TEST_F(PhysicsTest, DynamicBodiesFallAndLandKinematicOnesStay) {
    Box(Object("ground", Vec3(0.0f, -0.5f, 0.0f)), false, Vec3(20.0f, 1.0f, 20.0f));
    GameObject& falling = Object("falling", Vec3(-3.0f, 10.0f, 0.0f));
    Rigidbody& fallingBody = Body(falling, BodyType::Dynamic);
    Box(falling, false);
    GameObject& held = Object("held", Vec3(0.0f, 10.0f, 0.0f));
    Body(held, BodyType::Kinematic);
    Box(held, false);
    GameObject& floating = Object("floating", Vec3(3.0f, 10.0f, 0.0f));
    Body(floating, BodyType::Dynamic).useGravity = false;
    Box(floating, false);

    Step(30); // half a second
    EXPECT_NEAR(fallingBody.velocity.y, -9.81f * 0.5f, 0.01f);
    EXPECT_NEAR(falling.GetTransform().Position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_EQ(held.GetTransform().Position().y, 10.0f);
    EXPECT_NEAR(floating.GetTransform().Position().y, 10.0f, 1e-4f);
    EXPECT_EQ(Physics().DynamicBodyCount(), 2u);

    Step(180); // it lands on the ground and rests there
    EXPECT_NEAR(falling.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(fallingBody.velocity.y, 0.0f, 0.05f);

    // Flipped at run time: the held one starts falling, the falling one is held.
    held.GetComponent<Rigidbody>()->SetType(BodyType::Dynamic);
    fallingBody.SetType(BodyType::Kinematic);
    falling.GetTransform().SetPosition(Vec3(-3.0f, 5.0f, 0.0f));
    Step(30);
    EXPECT_LT(held.GetTransform().Position().y, 9.0f);
    EXPECT_EQ(falling.GetTransform().Position().y, 5.0f);
}

// While no body is dynamic the dynamics world idles; solid colliders moved meanwhile are where
// they now are when a body turns dynamic again, and their jump pushes nothing.
TEST_F(PhysicsTest, CollidersMovedWhileNothingIsDynamicJumpWithoutAPush) {
    GameObject& ground = Object("ground", Vec3(0.0f, -0.5f, 0.0f));
    Box(ground, false, Vec3(4.0f, 1.0f, 4.0f));
    GameObject& crate = Object("crate", Vec3(0.0f, 0.6f, 0.0f));
    Rigidbody& body = Body(crate, BodyType::Dynamic);
    Box(crate, false);
    Step(60);
    ASSERT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f) << "resting on the ground";

    body.SetType(BodyType::Kinematic);
    Step(5);
    EXPECT_EQ(Physics().DynamicBodyCount(), 0u);
    // Both go 50 m to the side and 1 m up in one frame, the crate still resting on the ground.
    ground.GetTransform().SetPosition(Vec3(50.0f, 0.5f, 0.0f));
    crate.GetTransform().SetPosition(Vec3(50.0f, 1.5f, 0.0f));
    Step();
    body.SetType(BodyType::Dynamic);
    Step(30);
    EXPECT_NEAR(crate.GetTransform().Position().x, 50.0f, 0.05f) << "not dragged by the ground's jump";
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.5f, 0.05f) << "on the ground where it now is, not thrown";
    EXPECT_LT(glm::length(body.velocity), 0.1f);

    // A collider moved while the world runs pushes as before.
    ground.GetTransform().SetPosition(Vec3(50.0f, 0.6f, 0.0f));
    Step(10);
    EXPECT_GT(crate.GetTransform().Position().y, 1.55f) << "lifted by the ground";
}

TEST_F(PhysicsTest, SolidBodiesCollide) {
    Box(Object("ground", Vec3(0.0f, -0.5f, 0.0f)), false, Vec3(20.0f, 1.0f, 20.0f));
    GameObject& bottom = Object("bottom", Vec3(0.0f, 2.0f, 0.0f));
    Body(bottom, BodyType::Dynamic);
    Box(bottom, false);
    // The top body's shape is a child collider, offset below its root.
    GameObject& top = Object("top", Vec3(0.0f, 6.0f, 0.0f));
    Body(top, BodyType::Dynamic).freezeRotation = true;
    Box(Object("part", Vec3(0.0f, -1.0f, 0.0f), &top.GetTransform()), false).center = Vec3(0.0f, -0.5f, 0.0f);
    Step(240);
    EXPECT_NEAR(bottom.GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(top.GetTransform().Position().y, 1.0f + 1.5f + 0.5f, 0.08f);

    // Setting a dynamic body's transform teleports it; a moving kinematic body pushes it.
    bottom.GetTransform().SetPosition(Vec3(5.0f, 0.5f, 0.0f));
    GameObject& pusher = Object("pusher", Vec3(3.0f, 0.5f, 0.0f));
    Body(pusher, BodyType::Kinematic);
    Box(pusher, false);
    for (int i = 0; i < 60; ++i) {
        pusher.GetTransform().Translate(Vec3(0.05f, 0.0f, 0.0f));
        Step();
    }
    EXPECT_GT(bottom.GetTransform().Position().x, 6.0f - 0.1f);
}

// A body of one collider at its own pose keeps that collider's shape as its own; moved off the
// pose at run time (and grown), the collider still carries the body where it now sits.
TEST_F(PhysicsTest, ABodysOnlyColliderMayMoveOffTheBodyAndGrow) {
    Box(Object("ground", Vec3(0.0f, -0.5f, 0.0f)), false, Vec3(20.0f, 1.0f, 20.0f));
    GameObject& crate = Object("crate", Vec3(0.0f, 3.0f, 0.0f));
    Body(crate, BodyType::Dynamic).freezeRotation = true;
    BoxCollider& box = Box(crate, false);
    Step(180);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);

    box.center = Vec3(0.0f, 1.0f, 0.0f); // the shape now hangs 1 m above the body's origin
    crate.GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
    Step(180);
    EXPECT_NEAR(crate.GetTransform().Position().y, -0.5f, 0.05f) << "the offset box rests on the ground";

    box.center = Vec3(0.0f);
    box.size = Vec3(2.0f);
    crate.GetTransform().SetPosition(Vec3(0.0f, 3.0f, 0.0f));
    Step(180);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.05f) << "back on the body's pose, twice the size";
}

TEST_F(PhysicsTest, ImpulsesAndForcesChangeVelocity) {
    GameObject& object = Object("thrown");
    Rigidbody& body = Body(object, BodyType::Dynamic);
    body.useGravity = false;
    body.mass = 2.0f;
    Box(object, false);
    body.AddImpulse(Vec3(4.0f, 0.0f, 0.0f)); // 2 m/s
    EXPECT_EQ(body.velocity, Vec3(2.0f, 0.0f, 0.0f));
    body.AddForce(Vec3(0.0f, 0.0f, 120.0f)); // 60 m/s² for one frame: +1 m/s
    Step();
    EXPECT_NEAR(body.velocity.z, 1.0f, 1e-3f);
    Step(59);
    EXPECT_NEAR(body.velocity.z, 1.0f, 1e-3f); // the force lasted one step only
    EXPECT_NEAR(object.GetTransform().Position().x, 2.0f, 1e-2f);
}

TEST_F(PhysicsTest, ADynamicTriggerFallsIntoAZone) {
    GameObject& ball = Object("ball", Vec3(0.0f, 3.0f, 0.0f));
    Log(ball);
    Body(ball, BodyType::Dynamic);
    SphereCollider& sphere = ball.AddComponent<SphereCollider>(0.25f);
    sphere.isTrigger = true; // no solid part: it falls through everything
    BoxCollider& zone = Zone("zone", Vec3(0.0f, -1.0f, 0.0f));
    Step(20);
    EXPECT_TRUE(heard.empty());
    Step(40);
    EXPECT_EQ(heard, (std::vector<Heard>{{"ball", &zone}, {"zone", &sphere}}));
}

} // namespace
