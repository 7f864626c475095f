// Line-surface intersections and the choice of the receiving surface.
#include "scene/shadow_surface.h"

#include <glm/geometric.hpp>

#include "play/constants.h"
#include "play/helper.h"

engine::Vec3 shadow_unit_vector() {
  const auto& angle = constants::ANGLE_OF_INCIDENT_LIGHT;
  // The radius of 1 makes the vector unit length; the heading is the incident light's first angle
  // negated, the elevation its second.
  return spherical_to_cartesian(1.0, -angle[0], angle[1]);
}

engine::Vec3 right_wall_point(const engine::Vec3& pos, const engine::Vec3& vector, double plane) {
  // t solves pos.x + vector.x * t = plane: pos.x 2, plane 10, vector.x 4 give t 2, and x is then
  // set to 9.99.
  const double t = (plane - pos.x) / vector.x;
  return {plane - SHADOW_SURFACE_OFFSET, pos.y + vector.y * t, pos.z + vector.z * t};
}

engine::Vec3 floor_point(const engine::Vec3& pos, const engine::Vec3& vector, double plane) {
  const double t = (plane - pos.z) / vector.z;
  // The floor lies below, so the offset is added to move the point up into the box.
  return {pos.x + vector.x * t, pos.y + vector.y * t, plane + SHADOW_SURFACE_OFFSET};
}

engine::Vec3 back_wall_point(const engine::Vec3& pos, const engine::Vec3& vector, double plane) {
  const double t = (plane - pos.y) / vector.y;
  // The back wall's point is pulled toward the front by subtracting the offset, as on the right
  // wall.
  return {pos.x + vector.x * t, plane - SHADOW_SURFACE_OFFSET, pos.z + vector.z * t};
}

const ShadowPlacement& nearest_placement(const engine::Vec3& origin,
                                         const std::array<ShadowPlacement, 3>& candidates) {
  // Starts from the first candidate; the strict comparison below keeps the earlier one on a tie.
  const ShadowPlacement* best = &candidates[0];
  double best_distance = glm::distance(origin, candidates[0].point);
  for (size_t i = 1; i < candidates.size(); ++i) {
    const double distance = glm::distance(origin, candidates[i].point);
    if (distance < best_distance) {
      best = &candidates[i];
      best_distance = distance;
    }
  }
  return *best;
}

double shadow_size_ratio(const engine::Vec3& object, const engine::Vec3& shadow, const engine::Vec3& front) {
  // An object 78 from the front plane with its shadow 80 away gives 0.975, a shadow nearly the
  // object's size.
  return glm::distance(object, front) / glm::distance(shadow, front);
}
