#pragma once

#include "platform/anim/SkeletonLook.h"
#include "platform/anim/SkeletonPose.h"
#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace rimshot {

// Draws a look in a pose as triangles with vertex colors (for the white texture): shared by the world
// view and the interface picture. Made for one Paint; it keeps a reference to the list it is given.
// Allocates nothing itself: shapes are built on the stack and appended to the list.
class SkeletonPainter {
public:
    // toTarget takes look units to the units of the list's pass (world units or screen pixels); tint
    // multiplies every color, alpha included.
    SkeletonPainter(DrawList& list, const glm::mat4& toTarget, glm::vec4 tint);

    // Appends the look to the run the caller has begun (DrawList::Begin).
    void Paint(const SkeletonLook& look, const SkeletonPose& pose);

    // The look at rest in look units: what an interface picture fits into its size. A shadow rests in
    // the box of the figure it lies under, so the two line up at one size.
    static Bounds RestBox(SkeletonKind kind);
    // A box holding the look in every pose its motions reach.
    static Bounds ReachBox(SkeletonKind kind);

private:
    static constexpr int kMaxVertices = 72;

    void PlaceWithPose(const SkeletonLook& look, const SkeletonPose& pose);
    void PaintCharacter(const SkeletonLook& look, const SkeletonPose& pose);
    void PaintEyes(const SkeletonLook& look, const SkeletonPose& pose, glm::vec2 left, glm::vec2 right,
                   glm::vec2 radii);
    void PaintEye(const SkeletonLook& look, EyeShape shape, glm::vec2 center, glm::vec2 radii, float open);
    void PaintEarsBehind(const SkeletonLook& look, glm::vec2 bodyHalf, float top);
    void PaintAccessory(const SkeletonLook& look, glm::vec2 bodyHalf, float top, glm::vec2 leftEye,
                        glm::vec2 rightEye, glm::vec2 eyeRadii);
    void PaintGrass(const SkeletonLook& look, const SkeletonPose& pose);
    void PaintBlade(const SkeletonLook& look, int index, float bend);
    void PaintTitle(const SkeletonLook& look);
    void PaintBadge(const SkeletonLook& look);
    void PaintShadow(const SkeletonLook& look, const SkeletonPose& pose);

    // Shapes, in look units.
    void Blob(glm::vec2 center, glm::vec2 radii, glm::vec4 color, float exponent = 2.0f, float angle = 0.0f,
              int segments = 24);
    void Ring(glm::vec2 center, float radius, float width, glm::vec4 color, int segments = 24);
    void Bar(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color);
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color);
    void Fan(glm::vec2 center, const glm::vec2* rim, int count, glm::vec4 color);
    void Emit(const glm::vec2* points, const glm::vec4* colors, int count, const uint16_t* indices,
              int indexCount);

    DrawVertex Vertex(glm::vec2 local, glm::vec4 color) const;

    DrawList& list;
    glm::mat4 toTarget;
    glm::mat4 placement; // look units through the pose to the target
    glm::vec4 tint;
};

} // namespace rimshot
