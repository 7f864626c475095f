// Where a moving ball first touches an axis-aligned box during one frame, by kind of feature
// (corners, edges, faces), and how a direction mirrors about a contact normal. Pure functions:
// they read the ball and the box and change nothing.
#pragma once

#include <optional>

#include "engine/math_types.h"

// The ball's centre at the moment of contact and the line along which it touches. The normal is
// not normalised and its sign does not matter to a reflection.
struct ContactHit {
  engine::Vec3 point;
  engine::Vec3 normal;
};

// What the field, the paddle and the blocks answer: the ball's centre at contact and its
// velocity afterwards.
struct Reflection {
  engine::Vec3 point;
  engine::Vec3 velocity;
};

// The ball as the tests read it at the start of a frame (Ball::sweep); boxes are read from a
// node's tight bounds by the callers, once per query.
struct SphereSweep {
  engine::Vec3 position{0.0};  // centre
  double radius = 0.0;
  engine::Vec3 velocity{0.0};  // units per second
  engine::Vec3 delta{0.0};     // this frame's displacement
};

// The hundredth nearest to the double's exact value, an exact tie going to the even hundredth
// (what printing with two decimals and reading back gives): 2.675 -> 2.67, 0.125 -> 0.12.
double round_to_hundredths(double value);

// Corners, edges and faces are tried in a fixed table order and the first feature that yields a
// contact within this frame's travel wins, even if a later one would be met earlier.
std::optional<ContactHit> get_corner_collision_point_and_normal(const SphereSweep& ball,
                                                                const engine::Bounds& box, double length);
std::optional<ContactHit> get_edge_collision_point_and_normal(const SphereSweep& ball,
                                                              const engine::Bounds& box, double length);
std::optional<ContactHit> get_surface_collision_point_and_normal(const SphereSweep& ball,
                                                                 const engine::Bounds& box);

// direction mirrored about the plane whose normal is given: the component along the normal is
// reversed, the rest kept. A zero normal leaves the direction as it is.
engine::Vec3 get_bounce_direction(const engine::Vec3& direction, const engine::Vec3& normal);
