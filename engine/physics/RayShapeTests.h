#pragma once
// Exact ray tests against the collider shapes, in the shape's own frame (centred at the origin,
// capsules along y). The ray is origin + t * delta for t in [0, 1]. A ray that starts inside a
// shape does not hit it. On a hit, fraction is t at the entry point and normal the outward unit
// normal there.
//
// Bullet's own ray tests run a convex cast that now and then misses thin shapes along long rays
// (a 1 km weld ray over a 10 cm plate); these do not.
#include "engine/core/Math.h"

namespace Engine::RayShapes {

bool Box(const Vec3& origin, const Vec3& delta, const Vec3& halfExtents, float& fraction, Vec3& normal);
bool Sphere(const Vec3& origin, const Vec3& delta, float radius, float& fraction, Vec3& normal);
bool Capsule(const Vec3& origin, const Vec3& delta, float radius, float halfHeight, float& fraction, Vec3& normal);

} // namespace Engine::RayShapes
