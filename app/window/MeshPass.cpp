/*
 * Draws a scene's mesh renderers with one lit shader, opaque shapes first and translucent ones
 * blended over them. The constructor uploads one static mesh per shape, with a bounding radius,
 * and looks up the uniforms. Draw then collects what may be visible into two lists, sorts them,
 * sets the uniforms shared by the frame and calls DrawItem for each entry. The lists hold plain
 * pointers to the renderers and are refilled on every Draw, so they mean nothing between calls.
 * Construction, drawing and destruction all need the OpenGL context to be current.
 */
#include "app/window/MeshPass.h"

#include "engine/render/ShapeMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace WeldRun {
namespace {

constexpr const char* cMeshVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Lighting is added up in linear values, and ToDisplay applies the sRGB curve at the very end, so
// colours must not be encoded before they get here. The ambient factor is 1.0 for a normal
// pointing up, 0.8 sideways and 0.6 down. Shine sets both the strength and the tightness of the
// highlight: 0.5 gives an exponent of 52. Emissive is added after the light, so it shows in full
// shadow too. The normal flip relies on the front face that DrawItem sets.
constexpr const char* cMeshFragmentShader = R"(in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform float uShine;
uniform vec3 uLightDirection; // unit, the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 outColor;
vec3 ToDisplay(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n; // planes are seen from both sides
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    // A little more ambient from above than from below reads as sky light.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = uColor.rgb * (ambient + uLightColor * diffuse);
    if (uShine > 0.0) {
        vec3 toEye = normalize(uCameraPosition - vWorldPosition);
        float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), mix(8.0, 96.0, uShine));
        lit += uLightColor * highlight * uShine * step(0.0, diffuse);
    }
    outColor = vec4(ToDisplay(lit + uEmissive), uColor.a);
}
)";

// The six planes of a view-projection's frustum (Gribb and Hartmann), each with a unit normal
// pointing inside, so a point's signed distance to a plane is dot(plane.xyz, p) + plane.w.
std::array<Engine::Vec4, 6> FrustumPlanes(const Engine::Mat4& viewProjection) {
    // glm indexes a matrix by column, so the transpose makes rows[i] the i-th row. A point is
    // inside when -w <= x <= w, and likewise for y and z; x + w >= 0 is then row 3 plus row 0, and
    // w - x >= 0 is row 3 minus row 0.
    const glm::mat4 rows = glm::transpose(viewProjection);
    std::array<Engine::Vec4, 6> planes{rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                                       rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    for (Engine::Vec4& plane : planes) {
        const float length = glm::length(Engine::Vec3(plane));
        // All four parts are divided, w included, so that the plane stays where it is and
        // distances come out in world units that can be compared with a radius.
        if (length > 0.0f) plane /= length;
    }
    return planes;
}

// Rejects a sphere only when it lies wholly behind one plane. One near a corner of the frustum can
// pass without being visible, which costs a draw call but never makes a visible shape vanish.
bool OutsideFrustum(const std::array<Engine::Vec4, 6>& planes, const Engine::Vec3& center, float radius) {
    for (const Engine::Vec4& plane : planes)
        if (glm::dot(Engine::Vec3(plane), center) + plane.w < -radius) return true;
    return false;
}

// The shapes that get buffers. A new MeshShape has to be added here before renderers can use it,
// because DrawItem picks the buffers by the shape's value.
constexpr std::array cShapes{Engine::MeshShape::Box, Engine::MeshShape::Sphere, Engine::MeshShape::Cylinder,
                             Engine::MeshShape::Capsule, Engine::MeshShape::Plane};

} // namespace

MeshPass::MeshPass() : mProgram("mesh", cMeshVertexShader, cMeshFragmentShader) {
    for (Engine::MeshShape shape : cShapes) {
        const Engine::ShapeMesh mesh = Engine::BuildShapeMesh(shape);
        ShapeBuffers& buffers = mShapes[static_cast<size_t>(shape)];
        glGenVertexArrays(1, &buffers.vertexArray);
        glGenBuffers(1, &buffers.vertexBuffer);
        glGenBuffers(1, &buffers.indexBuffer);
        glBindVertexArray(buffers.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Engine::MeshVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // The vertex array remembers this binding, so it must be made while that array is bound.
        // DrawItem then needs to bind only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
        // The 16-bit size has to agree with GL_UNSIGNED_SHORT in DrawItem.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint16_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Engine::MeshVertex),
                              reinterpret_cast<const void*>(offsetof(Engine::MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Engine::MeshVertex),
                              reinterpret_cast<const void*>(offsetof(Engine::MeshVertex, normal)));
        buffers.indexCount = static_cast<GLsizei>(mesh.indices.size());
        // The farthest vertex from the local origin, not from the middle of the mesh, since Draw
        // centres the culling sphere on the object's position.
        for (const Engine::MeshVertex& vertex : mesh.vertices)
            buffers.radius = std::max(buffers.radius, glm::length(vertex.position));
    }
    // Unbound so that a later index buffer binding elsewhere cannot change the last shape's vertex
    // array.
    glBindVertexArray(0);

    const GLuint id = mProgram.Id();
    mModel = glGetUniformLocation(id, "uModel");
    mNormalMatrix = glGetUniformLocation(id, "uNormalMatrix");
    mViewProjection = glGetUniformLocation(id, "uViewProjection");
    mColor = glGetUniformLocation(id, "uColor");
    mEmissive = glGetUniformLocation(id, "uEmissive");
    mShine = glGetUniformLocation(id, "uShine");
    mLightDirection = glGetUniformLocation(id, "uLightDirection");
    mLightColor = glGetUniformLocation(id, "uLightColor");
    mAmbient = glGetUniformLocation(id, "uAmbient");
    mCameraPosition = glGetUniformLocation(id, "uCameraPosition");
}

MeshPass::~MeshPass() {
    for (ShapeBuffers& buffers : mShapes) {
        glDeleteBuffers(1, &buffers.vertexBuffer);
        glDeleteBuffers(1, &buffers.indexBuffer);
        glDeleteVertexArrays(1, &buffers.vertexArray);
    }
}

// Returns the number of draw calls made, or 0 without touching OpenGL when the program is not
// valid. Afterwards depth testing and depth writes are on, blending and culling are off, no vertex
// array is bound, and the mesh program is still in use.
int MeshPass::Draw(const Engine::Scene& scene, const Engine::CameraProjection& camera,
                   const Engine::Vec3& cameraPosition, const Engine::EnvironmentSettings& environment) {
    if (!mProgram.Valid()) return 0;
    mOpaque.clear();
    mTranslucent.clear();
    const std::array<Engine::Vec4, 6> frustum = FrustumPlanes(camera.viewProjection);
    scene.ForEachComponent([&](Engine::Component& component) {
        const auto* renderer = dynamic_cast<const Engine::MeshRenderer*>(&component);
        if (!renderer || !renderer->visible || !renderer->IsActiveAndEnabled()) return;
        if (renderer->color.a <= 0.0f) return;
        Item item{renderer, renderer->GetTransform().LocalToWorld(), 0.0f};
        // The fourth column of the model matrix is the object's world position.
        const Engine::Vec3 center(item.model[3]);
        // The longest axis decides, so that a stretched shape stays inside its sphere: axis scales
        // of 1, 3 and 2 turn a radius of 0.5 into 1.5.
        const float scale = std::max({glm::length(Engine::Vec3(item.model[0])), glm::length(Engine::Vec3(item.model[1])),
                                      glm::length(Engine::Vec3(item.model[2]))});
        if (OutsideFrustum(frustum, center, mShapes[static_cast<size_t>(renderer->shape)].radius * scale)) return;
        // Measured to the object's centre, so large translucent shapes that overlap are blended in
        // the order of their centres, not pixel by pixel.
        item.distance = glm::length(center - cameraPosition);
        (renderer->color.a < 1.0f ? mTranslucent : mOpaque).push_back(item);
    });
    // Opaque shapes near to far, so the depth test spares the shading of what they hide (a
    // software rasteriser pays for every shaded pixel); translucent ones far to near, to blend.
    std::sort(mOpaque.begin(), mOpaque.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    std::sort(mTranslucent.begin(), mTranslucent.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    glUseProgram(mProgram.Id());
    glUniformMatrix4fv(mViewProjection, 1, GL_FALSE, glm::value_ptr(camera.viewProjection));
    // Normalising a zero vector would give NaN and spoil every lit pixel, so without a direction
    // the light falls straight down.
    const Engine::Vec3 lightDirection = glm::length(environment.lightDirection) > 0.0f
                                            ? glm::normalize(environment.lightDirection)
                                            : Engine::Vec3{0.0f, -1.0f, 0.0f};
    glUniform3fv(mLightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(mLightColor, 1, glm::value_ptr(environment.lightColor));
    glUniform3fv(mAmbient, 1, glm::value_ptr(environment.ambientColor));
    glUniform3fv(mCameraPosition, 1, glm::value_ptr(cameraPosition));

    // The states this pass depends on are set here explicitly, whatever was drawn before.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    int drawCalls = 0;
    for (const Item& item : mOpaque)
        drawCalls += DrawItem(item) ? 1 : 0;

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent shapes are still tested against the opaque depth but do not write their own, so
    // one cannot cut away another that is drawn after it.
    glDepthMask(GL_FALSE);
    for (const Item& item : mTranslucent)
        drawCalls += DrawItem(item) ? 1 : 0;

    // Depth writes must be back on before the next clear, as glClear leaves the depth buffer alone
    // while they are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    return drawCalls;
}

// Expects Draw to have put the program in use and set the frame's uniforms; it sets just those
// that differ per object. Returns whether a draw call was made.
bool MeshPass::DrawItem(const Item& item) {
    const Engine::MeshRenderer& renderer = *item.renderer;
    const glm::mat3 linear(item.model);
    const float determinant = glm::determinant(linear);
    // One zero axis is enough, so a box scaled to (1, 0, 1) is skipped as well. The inverse below
    // would otherwise divide by zero.
    if (determinant == 0.0f) return false; // flattened to nothing
    // The inverse transpose keeps normals at right angles to a surface under uneven scale:
    // stretching x by 2 halves the x part of the normal. The shader restores the unit length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(mModel, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(mNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(mColor, 1, glm::value_ptr(renderer.color));
    glUniform3fv(mEmissive, 1, glm::value_ptr(renderer.emissive));
    glUniform1f(mShine, renderer.shine);

    // Shapes wind outward by cross(b - a, c - a); the view mirrors z, so they reach the screen
    // clockwise, and a mirroring scale flips them back.
    if (renderer.shape == Engine::MeshShape::Plane) {
        // A plane has to be visible from behind too, so nothing is culled and the shader turns the
        // normal instead.
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    // A scale of (-1, 1, 1) has a negative determinant and swaps the winding. Planes need this too
    // although they are not culled, because the shader's gl_FrontFacing depends on it.
    glFrontFace(determinant > 0.0f ? GL_CW : GL_CCW);

    const ShapeBuffers& buffers = mShapes[static_cast<size_t>(renderer.shape)];
    glBindVertexArray(buffers.vertexArray);
    // With an index buffer bound through the vertex array, the null pointer means offset 0 in that
    // buffer.
    glDrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_SHORT, nullptr);
    return true;
}

} // namespace WeldRun
