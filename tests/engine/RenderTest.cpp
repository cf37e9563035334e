/*
 * Tests the pure maths behind rendering, without a window or a device: mesh building, camera
 * projection and colour conversion. Meshes are judged by geometry alone, from their bounds,
 * normals and winding, so the tests don't depend on how many vertices a shape has. Projection is
 * checked by sending known world points through the camera to pixels, and colour by known values
 * and round trips.
 */
#include "engine/render/CameraProjection.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/ShapeMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::MeshShape;
using Engine::Vec2;
using Engine::Vec3;

// One row of the table: the shape to build, a label for failure traces and the bounding box its
// mesh has to fill.
struct ShapeCase {
    MeshShape shape;
    const char* name;
    Vec3 size; // documented extents of the unit shape
};

const ShapeCase cShapes[] = {
    {MeshShape::Box, "box", {1.0f, 1.0f, 1.0f}},         {MeshShape::Plane, "plane", {1.0f, 0.0f, 1.0f}},
    {MeshShape::Sphere, "sphere", {1.0f, 1.0f, 1.0f}},   {MeshShape::Cylinder, "cylinder", {1.0f, 2.0f, 1.0f}},
    {MeshShape::Capsule, "capsule", {1.0f, 2.0f, 1.0f}},
};

// The renderer culls by winding, so every triangle must wind outward and the normals must agree.
TEST(ShapeMesh, UnitShapesHaveTheirSizesAndWindOutward) {
    for (const ShapeCase& c : cShapes) {
        SCOPED_TRACE(c.name);
        const Engine::ShapeMesh mesh = Engine::BuildShapeMesh(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        // The triangle loop below reads i, i + 1 and i + 2, so a leftover index would make it run
        // past the end.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inverted, so the first vertex replaces both of them.
        Vec3 low{1e9f}, high{-1e9f};
        for (const Engine::MeshVertex& vertex : mesh.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        }
        const Vec3 size = high - low;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f);
        EXPECT_NEAR(size.y, c.size.y, 1e-4f);
        EXPECT_NEAR(size.z, c.size.z, 1e-3f); // the lathe's ring does not hit z = ±0.5 exactly
        // low + high is twice the centre of the box. A cylinder from -1 to 1 gives 0 in y, one
        // from 0 to 2 would have the right size but give 2.
        EXPECT_NEAR((low + high).x, 0.0f, 1e-4f);
        EXPECT_NEAR((low + high).y, 0.0f, 1e-4f);

        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Engine::MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const Engine::MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const Engine::MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // The length is twice the triangle's area. It is tested first because a vector near
            // zero has no direction for the two dot products below to judge.
            const Vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
            // The plane's centroids lie in y = 0, at right angles to its face normal, so their dot
            // product would be 0; that is why it gets a fixed direction instead.
            const Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
            // All shapes are convex around the origin; the plane faces +y.
            const Vec3 outward = c.shape == MeshShape::Plane ? Vec3{0.0f, 1.0f, 0.0f} : centroid;
            ASSERT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3 << " winds inward";
            // The sum is used because on a curved shape a single vertex normal leans away from the
            // face; together they still have to point to its side.
            ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "normals disagree, triangle " << i / 3;
        }
    }
}

// A camera looks along its +z: what is on its right is on the right of the picture, what is
// above is above, what is behind is not projected.
TEST(CameraProjection, CameraLooksAlongPlusZWithPlusXOnTheRight) {
    const Vec2 viewport{540.0f, 960.0f};
    struct Case {
        const char* name;
        Vec3 position;
        Engine::Quat rotation;
        Vec3 ahead, right, up; // world directions the camera sees as such
    };
    // The three directions are where the rotation takes +z, +x and +y. For 90 degrees about y, +z
    // goes to +x, +x goes to -z and +y stays.
    const Case cases[] = {
        {"identity", {0, 0, 0}, Engine::Identity(), {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {"turned right", {2, 1, -3}, Engine::Euler(0, 90, 0), {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"looking down", {0, 5, 0}, Engine::Euler(90, 0, 0), {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto camera =
            Engine::MakeCameraProjection(c.position, c.rotation, 60.0f, viewport.x / viewport.y, 0.1f, 100.0f);
        Vec2 pixel{0.0f};
        float distance = 0.0f;
        ASSERT_TRUE(Engine::WorldToViewport(camera, c.position + c.ahead * 10.0f, viewport, pixel, distance));
        EXPECT_NEAR(pixel.x, viewport.x / 2, 0.01f);
        EXPECT_NEAR(pixel.y, viewport.y / 2, 0.01f);
        EXPECT_NEAR(distance, 10.0f, 1e-3f);
        // At 60 degrees the half height at distance 10 is 10 * tan(30°), about 5.77, so one unit
        // aside is about 480 / 5.77 = 83 pixels, far more than the margin of 1.
        ASSERT_TRUE(Engine::WorldToViewport(camera, c.position + c.ahead * 10.0f + c.right, viewport, pixel, distance));
        EXPECT_GT(pixel.x, viewport.x / 2 + 1.0f);
        ASSERT_TRUE(Engine::WorldToViewport(camera, c.position + c.ahead * 10.0f + c.up, viewport, pixel, distance));
        EXPECT_GT(pixel.y, viewport.y / 2 + 1.0f); // origin bottom-left, y up
        EXPECT_FALSE(Engine::WorldToViewport(camera, c.position - c.ahead * 10.0f, viewport, pixel, distance));
    }
}

TEST(CameraProjection, VerticalFieldOfViewSpansTheViewportHeight) {
    const Vec2 viewport{540.0f, 960.0f};
    const auto camera =
        Engine::MakeCameraProjection(Vec3{0.0f}, Engine::Identity(), 90.0f, viewport.x / viewport.y, 0.1f, 100.0f);
    Vec2 pixel{0.0f};
    float distance = 0.0f;
    // At 90° the top edge at distance 4 is 4 up.
    ASSERT_TRUE(Engine::WorldToViewport(camera, {0.0f, 4.0f, 4.0f}, viewport, pixel, distance));
    // Were the angle horizontal, the half height at distance 4 would be about 7.1 and the point
    // would land near pixel 750 instead of 960.
    EXPECT_NEAR(pixel.y, viewport.y, 0.01f);
}

TEST(ColorSpace, SrgbRoundTripsAndKnownValues) {
    EXPECT_NEAR(Engine::LinearToSrgb(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Engine::LinearToSrgb(1.0f), 1.0f, 1e-6f);
    // From the sRGB curve: ((0.5 + 0.055) / 1.055)^2.4 is about 0.2140.
    EXPECT_NEAR(Engine::LinearToSrgb(0.2140f), 0.5f, 1e-3f);
    EXPECT_NEAR(Engine::LinearToSrgb(2.0f), 1.0f, 1e-6f); // clamped
    // Adding 0.05 in floats gathers rounding error, so the loop may or may not reach 1 itself;
    // that end is checked above.
    for (float v = 0.0f; v <= 1.0f; v += 0.05f)
        EXPECT_NEAR(Engine::SrgbToLinear(Engine::LinearToSrgb(v)), v, 1e-5f);
    // The hex digits are sRGB values and have to be decoded: 0x80 becomes about 0.216, not 128 /
    // 255 = 0.502.
    const Vec3 grey = Engine::LinearFromHex(0x808080);
    EXPECT_NEAR(grey.r, Engine::SrgbToLinear(128.0f / 255.0f), 1e-6f);
}

} // namespace
