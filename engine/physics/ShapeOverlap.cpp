/*
 * Answers a yes-or-no overlap question for two posed shapes by the cheapest route their types
 * allow. Two boxes go to a separating-axis test, two spheres compare centre distances, and other
 * convex pairs go through Bullet's GJK. A pair with a non-convex shape is reported as apart.
 */
#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

namespace Engine {
namespace {

// Looks for an axis on which the projected boxes leave a gap: three face axes of A, three of B,
// nine edge pairs. One gap proves them apart; none on all fifteen means contact. Touching counts:
// aligned boxes with half extents of 1 and centres 2 apart along x give 2 > 2.000003, which is
// false.
bool BoxesOverlap(const btBoxShape& boxA, const btTransform& poseA, const btBoxShape& boxB, const btTransform& poseB) {
    constexpr float cParallel = 1e-6f; // keeps near-parallel edge axes from cancelling out
    const btVector3 a = boxA.getHalfExtentsWithMargin();
    const btVector3 b = boxB.getHalfExtentsWithMargin();
    // B's axes and centre in A's frame.
    const btMatrix3x3 rotation = poseA.getBasis().transposeTimes(poseB.getBasis());
    const btVector3 t = (poseB.getOrigin() - poseA.getOrigin()) * poseA.getBasis();
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = rotation[i][j];
            absR[i][j] = std::abs(r[i][j]) + cParallel;
        }
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > a[i] + b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2]) return false;
    for (int j = 0; j < 3; ++j) {
        const float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(along) > a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j] + b[j]) return false;
    }
    // The nine cross products of an axis of A and an axis of B.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Parallel edges have a zero cross product, so the distance tested below is about 0;
            // the padding in absR keeps ra + rb above it, or rounding could show a false gap.
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

} // namespace

bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionShape* shapeA = a.getCollisionShape();
    const btCollisionShape* shapeB = b.getCollisionShape();
    const int typeA = shapeA->getShapeType();
    const int typeB = shapeB->getShapeType();
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return BoxesOverlap(*static_cast<const btBoxShape*>(shapeA), a.getWorldTransform(),
                            *static_cast<const btBoxShape*>(shapeB), b.getWorldTransform());
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        const float reach = static_cast<const btSphereShape*>(shapeA)->getRadius() +
                            static_cast<const btSphereShape*>(shapeB)->getRadius();
        return a.getWorldTransform().getOrigin().distance2(b.getWorldTransform().getOrigin()) <= reach * reach;
    }
    if (!shapeA->isConvex() || !shapeB->isConvex()) return false;
    const auto* convexA = static_cast<const btConvexShape*>(shapeA);
    const auto* convexB = static_cast<const btConvexShape*>(shapeB);
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    // Distance measures the cores without margins and returns true while they are apart: cores 0.9
    // apart with margins of 0.5 each overlap, since 0.9 <= 1.
    if (btGjkEpaSolver2::Distance(convexA, a.getWorldTransform(), convexB, b.getWorldTransform(), guess, results))
        return results.distance <= convexA->getMargin() + convexB->getMargin();
    // A false return also covers a failed solve, so only the Penetrating status counts as overlap.
    return results.status == btGjkEpaSolver2::sResults::Penetrating;
}

} // namespace Engine
