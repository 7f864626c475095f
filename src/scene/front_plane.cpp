// Plane coefficients and the line-plane intersection.
#include "scene/front_plane.h"

namespace {

// The front plane stands this far from the field's centre toward the light.
constexpr double FRONT_PLANE_DISTANCE = 80.0;

}  // namespace

FrontPlane::FrontPlane(const engine::Vec3& normal, const engine::Vec3& point)
    : a(normal.x),
      b(normal.y),
      c(normal.z),
      d(-(normal.x * point.x + normal.y * point.y + normal.z * point.z)) {}

engine::Vec3 FrontPlane::get_intersection(const engine::Vec3& vector, const engine::Vec3& point) const {
  const double t =
      -(a * point.x + b * point.y + c * point.z + d) / (a * vector.x + b * vector.y + c * vector.z);
  return point + t * vector;
}

FrontPlane front_plane_toward_light(const engine::Vec3& field_center, const engine::Vec3& shadow_vector) {
  return FrontPlane(shadow_vector, field_center - FRONT_PLANE_DISTANCE * shadow_vector);
}
