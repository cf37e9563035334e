// Cached world poses against the same values worked out from the local ones up the parent chain,
// after the changes that must invalidate a cache: a parent (or grandparent) moving, turning or
// scaling, a re-parent that keeps the world pose or the local one, and setting world values.
#include "support/WorldFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// World values worked out afresh from the local ones, as the reference for the cached ones.
struct Uncached {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale;
};

// Recurses up to the object without a parent, whose local values are its world values, then
// combines on the way back down. It reads only Parent() and the local getters, so a stale world
// cache cannot leak into the expected values.
Uncached Walk(const Transform& t) {
    if (!t.Parent()) return {t.LocalMatrix(), t.LocalRotation(), t.LocalScale()};
    const Uncached parent = Walk(*t.Parent());
    // The parent goes on the left, so its transform applies after the child's. Rotation and scale
    // are carried separately because a turned child under an uneven scale gives a sheared matrix,
    // which cannot be split back into the two.
    return {parent.matrix * t.LocalMatrix(), parent.rotation * t.LocalRotation(), parent.scale * t.LocalScale()};
}

void ExpectMatchesTheChain(const Transform& t) {
    const Uncached expected = Walk(t);
    // Column 3 of the column-major matrix holds the translation.
    const Vec3 position(expected.matrix[3]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(t.Position()[i], position[i]) << t.GetGameObject().Name() << " position " << i;
        EXPECT_FLOAT_EQ(t.LossyScale()[i], expected.scale[i]) << t.GetGameObject().Name() << " scale " << i;
    }
    // Compared component by component, so q and -q count as different although they turn a vector
    // alike.
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(t.Rotation()[i], expected.rotation[i]) << t.GetGameObject().Name() << " rotation " << i;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(t.LocalToWorld()[c][r], expected.matrix[c][r]);
}

class TransformCacheTest : public TestSupport::WorldFixture {};

TEST_F(TransformCacheTest, WorldPosesFollowEveryChangeUpTheChain) {
    GameObject& root = Scene().CreateObject("root");
    GameObject& middle = Scene().CreateObject("middle", &root.GetTransform());
    GameObject& leaf = Scene().CreateObject("leaf", &middle.GetTransform());
    GameObject& other = Scene().CreateObject("other");
    Transform& r = root.GetTransform();
    Transform& m = middle.GetTransform();
    Transform& l = leaf.GetTransform();
    Transform& o = other.GetTransform();
    m.SetLocalPosition(Vec3(1.0f, 2.0f, 3.0f));
    l.SetLocalPosition(Vec3(0.0f, 0.5f, -1.0f));
    l.SetLocalEuler(Vec3(0.0f, 30.0f, 0.0f));
    o.SetLocalPosition(Vec3(-4.0f, 0.0f, 2.0f));
    o.SetLocalScale(Vec3(2.0f));

    // The changes add up: each starts from the state the previous one left. By the last one the
    // middle is back under the root and the leaf under the middle, so the root's turn must again
    // reach two levels down.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the root moves", [&] { r.SetLocalPosition(Vec3(5.0f, 0.0f, 0.0f)); }},
        {"the root turns", [&] { r.SetLocalEuler(Vec3(0.0f, 90.0f, 10.0f)); }},
        {"the root scales", [&] { r.SetLocalScale(Vec3(1.0f, 3.0f, 0.5f)); }},
        {"the middle moves in the world", [&] { m.SetPosition(Vec3(7.0f, 1.0f, -2.0f)); }},
        {"the middle turns in the world", [&] { m.SetRotation(Euler(Vec3(45.0f, 0.0f, 0.0f))); }},
        {"the middle is re-parented keeping its world pose", [&] { m.SetParent(&o, true); }},
        {"the other parent moves", [&] { o.Translate(Vec3(0.0f, 2.0f, 0.0f)); }},
        {"the middle is re-parented keeping its local pose", [&] { m.SetParent(&r, false); }},
        {"the leaf is set in the world", [&] { l.SetPosition(Vec3(1.0f, 1.0f, 1.0f)); }},
        {"the leaf goes to the root", [&] { l.SetParent(nullptr, true); }},
        {"the leaf goes back under the middle", [&] { l.SetParent(&m, false); }},
        {"the root looks at a point", [&] { r.LookAt(Vec3(10.0f, 0.0f, 10.0f)); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Read first, so every cache is filled before the change.
        for (Transform* t : {&r, &m, &l, &o}) (void)t->Position();
        change();
        // All four are checked, because a change must refresh every descendant and leave the
        // unrelated object right.
        for (Transform* t : {&r, &m, &l, &o}) ExpectMatchesTheChain(*t);
    }
}

} // namespace
