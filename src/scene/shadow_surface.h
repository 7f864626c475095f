// Where a shadow card lands: the point on a receiving surface (right wall, floor or back wall)
// and the card's heading, pitch and roll there. Shared by the ball's, the blocks' and the items'
// shadows, which differ only in how they turn their cards.
#pragma once

#include <array>

#include "engine/math_types.h"

struct ShadowPlacement {
  engine::Vec3 point{0.0};
  engine::Vec3 hpr{0.0};
};

// Keeps the card just inside the box so it is drawn over the wall it lies on.
inline constexpr double SHADOW_SURFACE_OFFSET = 0.01;

// The direction every shadow falls in: along the sunlight.
engine::Vec3 shadow_unit_vector();

// Where the line from `pos` along `vector` meets each plane (x = plane, z = plane, y = plane);
// the point is pulled SHADOW_SURFACE_OFFSET into the box. The hpr is left to the caller.
engine::Vec3 right_wall_point(const engine::Vec3& pos, const engine::Vec3& vector, double plane);
engine::Vec3 floor_point(const engine::Vec3& pos, const engine::Vec3& vector, double plane);
engine::Vec3 back_wall_point(const engine::Vec3& pos, const engine::Vec3& vector, double plane);

// The candidate nearest to `origin` (the surface its line meets first); on equal distances the
// earlier one in the order right wall, floor, back wall.
const ShadowPlacement& nearest_placement(const engine::Vec3& origin,
                                         const std::array<ShadowPlacement, 3>& candidates);

// |object - front| / |shadow - front|: approaches 1 as the object approaches its surface.
double shadow_size_ratio(const engine::Vec3& object, const engine::Vec3& shadow, const engine::Vec3& front);
