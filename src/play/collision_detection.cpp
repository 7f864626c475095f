// Sphere-against-box contact tests. A feature is described by the side of the box the ball's
// centre must be on for each axis: below the minimum (-1), above the maximum (+1), or within the
// box's extent (0, the axis along which an edge runs or a face spreads).
#include "play/collision_detection.h"

#include <cmath>

namespace {

using engine::Bounds;
using engine::Vec3;

struct Feature {
  int side[3];
};

constexpr Feature CORNERS[8] = {
    {{-1, -1, -1}}, {{-1, -1, 1}}, {{-1, 1, -1}}, {{-1, 1, 1}},
    {{1, -1, -1}},  {{1, -1, 1}},  {{1, 1, -1}},  {{1, 1, 1}},
};

constexpr Feature EDGES[12] = {
    {{-1, -1, 0}}, {{-1, 1, 0}}, {{1, -1, 0}}, {{1, 1, 0}},  // along z
    {{0, -1, -1}}, {{0, -1, 1}}, {{0, 1, -1}}, {{0, 1, 1}},  // along x
    {{-1, 0, -1}}, {{-1, 0, 1}}, {{1, 0, -1}}, {{1, 0, 1}},  // along y
};

// Strictly beyond the box on a side, inclusively within its extent on a free axis.
bool in_region(const Vec3& q, const Bounds& box, const Feature& f) {
  for (int k = 0; k < 3; ++k) {
    if (f.side[k] < 0) {
      if (!(q[k] < box.min[k])) return false;
    } else if (f.side[k] > 0) {
      if (!(q[k] > box.max[k])) return false;
    } else if (!(box.min[k] <= q[k] && q[k] <= box.max[k])) {
      return false;
    }
  }
  return true;
}

// First contact of the sphere with a corner point or an edge's infinite line. Only the fixed
// axes of the feature enter the quadratic; which axes are fixed is read from the feature, never
// from the values of its coordinates.
std::optional<ContactHit> solve_feature(const SphereSweep& ball, const Bounds& box, double length,
                                        const Feature& f) {
  Vec3 feature_point(0.0);
  double a = 0.0, b = 0.0, c = 0.0;
  for (int k = 0; k < 3; ++k) {
    if (f.side[k] == 0) continue;
    feature_point[k] = f.side[k] < 0 ? box.min[k] : box.max[k];
    const double v = ball.velocity[k];
    const double offset = ball.position[k] - feature_point[k];
    a += v * v;
    b += v * offset;
    c += offset * offset;
  }
  b *= 2.0;
  c -= ball.radius * ball.radius;

  // A grazing contact counts only from this threshold on; it also rules out a ball at rest or
  // moving along an edge's line, where a is 0.
  const double discriminant = b * b - 4.0 * a * c;
  if (discriminant < 1.0) return std::nullopt;
  const double root = std::sqrt(discriminant);
  const double t_leave = (-b + root) / (2.0 * a);
  const double t_touch = (-b - root) / (2.0 * a);

  auto candidate = [&](double t, double& distance) -> std::optional<ContactHit> {
    const Vec3 q = ball.position + t * ball.velocity;
    if (!in_region(q, box, f)) return std::nullopt;
    distance = glm::length(ball.position - q);
    if (!(distance <= length)) return std::nullopt;
    Vec3 normal(0.0);
    for (int k = 0; k < 3; ++k) {
      if (f.side[k] != 0) normal[k] = feature_point[k] - q[k];
    }
    return ContactHit{q, normal};
  };

  double leave_distance = 0.0, touch_distance = 0.0;
  std::optional<ContactHit> leave, touch;
  if (0.0 <= t_leave && t_leave <= 1.0) leave = candidate(t_leave, leave_distance);
  // A touch exactly at the frame's start is the contact the previous frame already answered.
  if (0.0 < t_touch && t_touch <= 1.0) touch = candidate(t_touch, touch_distance);
  if (leave && touch) return leave_distance < touch_distance ? leave : touch;
  return leave ? leave : touch;
}

template <size_t N>
std::optional<ContactHit> first_feature_hit(const SphereSweep& ball, const Bounds& box, double length,
                                            const Feature (&features)[N]) {
  for (const Feature& f : features) {
    if (auto hit = solve_feature(ball, box, length, f)) return hit;
  }
  return std::nullopt;
}

}  // namespace

double round_to_hundredths(double value) {
  if (!std::isfinite(value)) return value;
  // value * 100 split exactly into the rounded product and its error, so that a product landing
  // on a half only by rounding is told apart from an exact tie.
  const double product = value * 100.0;
  const double error = std::fma(value, 100.0, -product);
  double n = std::nearbyint(product);   // ties to even
  const double fraction = product - n;  // exact: within half a unit of an integer
  if (fraction == 0.5) {
    if (error > 0.0) n += 1.0;
  } else if (fraction == -0.5) {
    if (error < 0.0) n -= 1.0;
  }
  return n / 100.0;
}

std::optional<ContactHit> get_corner_collision_point_and_normal(const SphereSweep& ball, const Bounds& box,
                                                                double length) {
  return first_feature_hit(ball, box, length, CORNERS);
}

std::optional<ContactHit> get_edge_collision_point_and_normal(const SphereSweep& ball, const Bounds& box,
                                                              double length) {
  return first_feature_hit(ball, box, length, EDGES);
}

std::optional<ContactHit> get_surface_collision_point_and_normal(const SphereSweep& ball, const Bounds& box) {
  // Faces in the order -x, +x, -y, +y, -z, +z; each plane pushed out by the radius and rounded.
  for (int face = 0; face < 6; ++face) {
    const int k = face / 2;
    const bool is_max = face % 2 == 1;
    const double dk = ball.delta[k];
    if (dk == 0.0) continue;
    const double plane = round_to_hundredths(is_max ? box.max[k] + ball.radius : box.min[k] - ball.radius);
    const double t = (plane - ball.position[k]) / dk;
    Vec3 q = ball.position + t * ball.delta;
    q[k] = plane;
    Feature region{{0, 0, 0}};
    region.side[k] = is_max ? 1 : -1;
    if (in_region(q, box, region) && 0.0 <= t && t <= 1.0) {
      Vec3 normal(0.0);
      normal[k] = dk > 0.0 ? ball.radius : -ball.radius;
      return ContactHit{q, normal};
    }
  }
  return std::nullopt;
}

engine::Vec3 get_bounce_direction(const engine::Vec3& direction, const engine::Vec3& normal) {
  const double nn = glm::dot(normal, normal);
  if (nn == 0.0) return direction;
  return direction - 2.0 * normal * (glm::dot(direction, normal) / nn);
}
