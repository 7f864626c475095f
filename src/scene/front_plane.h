// The reference plane on the light's side of the scene. Shadow sizes are ratios of distances
// measured from it: an object near its receiving surface casts a shadow nearly its own size.
#pragma once

#include "engine/math_types.h"

class FrontPlane {
 public:
  // The plane through `point` with this normal: a*x + b*y + c*z + d = 0.
  FrontPlane(const engine::Vec3& normal, const engine::Vec3& point);

  // Where the line through `point` along `vector` meets the plane. Callers pass the plane's unit
  // normal, so this is the foot of the perpendicular.
  engine::Vec3 get_intersection(const engine::Vec3& vector, const engine::Vec3& point) const;

  double a;
  double b;
  double c;
  double d;
};

// The plane the game measures shadows from: facing along the shadow direction, standing well
// out from the field's centre toward the light.
FrontPlane front_plane_toward_light(const engine::Vec3& field_center, const engine::Vec3& shadow_vector);
