#pragma once
// Whether two collision objects' shapes touch or overlap, without contact points: what trigger
// pairs need. Private to engine/physics (includes Bullet).
#include <btBulletCollisionCommon.h>

namespace Engine {

// Boxes against boxes: the separating-axis test on the boxes' full extents. Every other pair
// (spheres, capsules): the distance of the shapes' cores against the sum of their margins (a
// sphere's margin is its radius, a capsule's its radius), by GJK. Allocates nothing.
bool ShapesOverlap(const btCollisionObject& a, const btCollisionObject& b);

} // namespace Engine
