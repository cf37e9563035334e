#pragma once
#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct MeshVertex {
    Vec3 position;
    Vec3 normal; // unit, pointing out of the shape
};

// Triangle list of a unit shape in object space, centred on the origin:
//   Box       1 × 1 × 1
//   Plane     1 × 1 in x and z at y = 0, facing +y (one-sided)
//   Sphere    diameter 1
//   Cylinder  diameter 1, 2 tall (y from -1 to 1), capped
//   Capsule   1 wide, 2 tall (half-spheres of radius 0.5 centred at y = ±0.5)
// Every triangle (a, b, c) winds so that cross(b - a, c - a) points out of the shape.
struct ShapeMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// Built once per shape by a renderer (a few hundred vertices each).
ShapeMesh BuildShapeMesh(MeshShape shape);

} // namespace Engine
