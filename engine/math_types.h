// Vector and matrix types the engine and the game share. Doubles throughout: the game's
// physics rounds plane positions to hundredths and compares exactly, so we keep full precision
// in the scene graph and only narrow to float when handing vertices to OpenGL.
#pragma once

#include <glm/glm.hpp>

namespace engine {

using Vec2 = glm::dvec2;
using Vec3 = glm::dvec3;
using Vec4 = glm::dvec4;
using Mat4 = glm::dmat4;

// Axis-aligned box; an empty box has min > max.
struct Bounds {
  Vec3 min{0.0};
  Vec3 max{0.0};
};

}  // namespace engine
