#include "engine/render/ShapeMesh.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr int cSlices = 32;       // around the y axis
constexpr int cSphereStacks = 16; // pole to pole
constexpr int cCapStacks = 8;     // pole to equator of a capsule's half-sphere

struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal; // (radial, y)
};

uint16_t AddVertex(ShapeMesh& mesh, const Vec3& position, const Vec3& normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<uint16_t>(mesh.vertices.size() - 1);
}

// A flat quad of size 1 × 1 at centre + normal * 0.5 * offset, spanned by u and v with
// cross(u, v) = normal.
void AddQuad(ShapeMesh& mesh, const Vec3& center, const Vec3& u, const Vec3& v, const Vec3& normal) {
    const uint16_t a = AddVertex(mesh, center + (-u - v) * 0.5f, normal);
    const uint16_t b = AddVertex(mesh, center + (u - v) * 0.5f, normal);
    const uint16_t c = AddVertex(mesh, center + (u + v) * 0.5f, normal);
    const uint16_t d = AddVertex(mesh, center + (-u + v) * 0.5f, normal);
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// Surface of revolution about y of a profile given from bottom to top.
void AddLathe(ShapeMesh& mesh, const std::vector<ProfilePoint>& profile) {
    const auto first = static_cast<uint16_t>(mesh.vertices.size());
    for (const ProfilePoint& point : profile) {
        for (int j = 0; j <= cSlices; ++j) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / cSlices;
            const float c = std::cos(angle), s = std::sin(angle);
            AddVertex(mesh, {point.radius * c, point.y, point.radius * s},
                      glm::normalize(Vec3{point.normal.x * c, point.normal.y, point.normal.x * s}));
        }
    }
    const int ring = cSlices + 1;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        if (profile[i].radius == 0.0f && profile[i + 1].radius == 0.0f) continue;
        for (int j = 0; j < cSlices; ++j) {
            const auto a = static_cast<uint16_t>(first + i * ring + j);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto d = static_cast<uint16_t>(a + ring);
            const auto c = static_cast<uint16_t>(d + 1);
            // Skip the triangle that collapses at a pole.
            if (profile[i + 1].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, d, c});
            if (profile[i].radius > 0.0f) mesh.indices.insert(mesh.indices.end(), {a, c, b});
        }
    }
}

// A disc of radius 0.5 at height y facing up (+y) or down.
void AddDisc(ShapeMesh& mesh, float y, bool up) {
    const Vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const uint16_t center = AddVertex(mesh, {0.0f, y, 0.0f}, normal);
    for (int j = 0; j <= cSlices; ++j) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / cSlices;
        AddVertex(mesh, {0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal);
    }
    for (int j = 0; j < cSlices; ++j) {
        const auto p = static_cast<uint16_t>(center + 1 + j);
        const auto q = static_cast<uint16_t>(p + 1);
        if (up)
            mesh.indices.insert(mesh.indices.end(), {center, q, p});
        else
            mesh.indices.insert(mesh.indices.end(), {center, p, q});
    }
}

// Points of a half-sphere of radius 0.5 centred at centerY, from its pole (bottom: -1, top: +1)
// to the equator or the other way round.
void AppendHemisphere(std::vector<ProfilePoint>& profile, float centerY, bool bottom, int stacks) {
    for (int i = 0; i <= stacks; ++i) {
        // Latitude from -90° (bottom pole) to 0 for the bottom half; 0 to 90° for the top half.
        const float t = static_cast<float>(i) / static_cast<float>(stacks);
        const float latitude = (bottom ? -1.0f + t : t) * 0.5f * std::numbers::pi_v<float>;
        const float c = std::cos(latitude), s = std::sin(latitude);
        profile.push_back({i == (bottom ? 0 : stacks) ? 0.0f : 0.5f * c, centerY + 0.5f * s, {c, s}});
    }
}

} // namespace

ShapeMesh BuildShapeMesh(MeshShape shape) {
    ShapeMesh mesh;
    const Vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    switch (shape) {
    case MeshShape::Box:
        AddQuad(mesh, x * 0.5f, y, z, x);
        AddQuad(mesh, -x * 0.5f, z, y, -x);
        AddQuad(mesh, y * 0.5f, z, x, y);
        AddQuad(mesh, -y * 0.5f, x, z, -y);
        AddQuad(mesh, z * 0.5f, x, y, z);
        AddQuad(mesh, -z * 0.5f, y, x, -z);
        break;
    case MeshShape::Plane:
        AddQuad(mesh, Vec3{0.0f}, z, x, y);
        break;
    case MeshShape::Sphere: {
        std::vector<ProfilePoint> profile;
        AppendHemisphere(profile, 0.0f, true, cSphereStacks / 2);
        profile.pop_back(); // the equator is the first point of the top half
        AppendHemisphere(profile, 0.0f, false, cSphereStacks / 2);
        AddLathe(mesh, profile);
        break;
    }
    case MeshShape::Cylinder:
        AddLathe(mesh, {{0.5f, -1.0f, {1.0f, 0.0f}}, {0.5f, 1.0f, {1.0f, 0.0f}}});
        AddDisc(mesh, -1.0f, false);
        AddDisc(mesh, 1.0f, true);
        break;
    case MeshShape::Capsule: {
        std::vector<ProfilePoint> profile;
        AppendHemisphere(profile, -0.5f, true, cCapStacks);
        AppendHemisphere(profile, 0.5f, false, cCapStacks);
        AddLathe(mesh, profile);
        break;
    }
    }
    return mesh;
}

} // namespace Engine
