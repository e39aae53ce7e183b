#pragma once

#include "platform/render/Bounds.h"

#include <glm/vec2.hpp>

namespace rimshot {

// How the running spread meets a box of the world: nowhere (every point shows "_Color"), wholly (every
// point shows "_ColorExpand"), or partly (only the spread's own shader draws it right).
enum class SpreadCoverage { None, Full, Partial };

// The spread is a disc of `radius` about `origin` with a soft edge `edge` wide on each side of its rim (a
// negative radius: no spread running). Judged with a margin, so that a box near the rim counts as partly
// covered.
// How far the box's farthest point lies from `point`.
float FarthestDistance(const Bounds& box, glm::vec2 point);

SpreadCoverage CoverageOf(const Bounds& worldBox, glm::vec2 origin, float radius, float edge);

} // namespace rimshot
