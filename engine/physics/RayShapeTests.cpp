/*
 * Computes where a segment first enters a box, sphere or capsule, using closed-form equations
 * rather than iteration. The box is cut down axis by axis as slabs, while the sphere and capsule
 * share one quadratic solver. The functions keep no state, and they write fraction and normal only
 * when they return true.
 */
#include "engine/physics/RayShapeTests.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::RayShapes {

namespace {
constexpr float cParallel = 1e-12f; // a direction component this small runs along the slab

// The entry t >= 0 of |p + t d|^2 = r^2; false when the ray starts inside or never enters.
bool EnterQuadric(const Vec3& p, const Vec3& d, float radius, float& t) {
    // Squared length, so a zero delta, or a flattened one running along y, leaves here before the
    // division by a.
    const float a = glm::dot(d, d);
    if (a <= cParallel) return false;
    const float b = glm::dot(p, d);
    const float c = glm::dot(p, p) - radius * radius;
    if (c <= 0.0f) return false; // starts inside
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return false;
    // The smaller root is the entry. With c > 0 both roots share a sign, so a negative t means the
    // shape lies behind. For p = (-3,0,0), d = (4,0,0), radius 1: a = 16, b = -12, c = 8, t = (12
    // - 4) / 16 = 0.5.
    t = (-b - std::sqrt(discriminant)) / a;
    return t >= 0.0f;
}
} // namespace

bool Box(const Vec3& origin, const Vec3& delta, const Vec3& halfExtents, float& fraction, Vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = delta[axis];
        const float h = halfExtents[axis];
        // Dividing by a near-zero d could give infinity or NaN; such a ray stays within this slab
        // or misses the box.
        if (std::abs(d) <= cParallel) {
            if (o < -h || o > h) return false;
            continue;
        }
        float near = (-h - o) / d;
        float far = (h - o) / d;
        if (near > far) std::swap(near, far);
        // The latest slab entry is the box entry, and its axis gives the face for the normal. On a
        // tie the lower axis is kept.
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter < 0.0f || enter > 1.0f) return false; // inside, behind or beyond
    fraction = enter;
    normal = Vec3(0.0f);
    normal[enterAxis] = delta[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool Sphere(const Vec3& origin, const Vec3& delta, float radius, float& fraction, Vec3& normal) {
    float t = 0.0f;
    if (!EnterQuadric(origin, delta, radius, t) || t > 1.0f) return false;
    fraction = t;
    normal = glm::normalize(origin + delta * t);
    return true;
}

bool Capsule(const Vec3& origin, const Vec3& delta, float radius, float halfHeight, float& fraction, Vec3& normal) {
    // Inside: closer to the core segment than the radius.
    const Vec3 nearestOnCore(0.0f, std::clamp(origin.y, -halfHeight, halfHeight), 0.0f);
    const Vec3 fromCore = origin - nearestOnCore;
    // Without this, a ray starting mid-capsule, outside both cap spheres, could report a cap's
    // inner surface as a hit.
    if (glm::dot(fromCore, fromCore) <= radius * radius) return false;

    bool hit = false;
    // Above the largest accepted t of 1, so any valid cap entry replaces it.
    float best = 2.0f;
    Vec3 bestNormal(0.0f);
    // The side: the infinite cylinder about y, kept where the entry lies along the core.
    float t = 0.0f;
    const Vec3 flatOrigin(origin.x, 0.0f, origin.z);
    const Vec3 flatDelta(delta.x, 0.0f, delta.z);
    if (EnterQuadric(flatOrigin, flatDelta, radius, t) && t <= 1.0f) {
        const Vec3 at = origin + delta * t;
        if (at.y >= -halfHeight && at.y <= halfHeight) {
            hit = true;
            best = t;
            bestNormal = glm::normalize(Vec3(at.x, 0.0f, at.z));
        }
    }
    // The two caps.
    for (const float end : {-halfHeight, halfHeight}) {
        const Vec3 centre(0.0f, end, 0.0f);
        // The earliest entry wins, which discards cap surface buried inside the cylinder.
        if (EnterQuadric(origin - centre, delta, radius, t) && t <= 1.0f && t < best) {
            hit = true;
            best = t;
            bestNormal = glm::normalize(origin + delta * t - centre);
        }
    }
    if (!hit) return false;
    fraction = best;
    normal = bestNormal;
    return true;
}

} // namespace Engine::RayShapes
