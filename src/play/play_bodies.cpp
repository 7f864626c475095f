// The rules of the bodies of play: the ball's measures and speed, the paddle's size and its way of
// returning the ball, the field's walls, the blocks' hits and the items' release and pulse.
#include "play/play_bodies.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "play/helper.h"

namespace {

// Crossing of the plane at `plane` on axis k during this frame's displacement. A ball already past
// the plane (is_over) and still moving out is put back on the plane where it is, however far past it
// is. It gets there when a nearer contact won over this wall in the previous frame, or by the 0.01 s
// of travel after a hit; followed back along its present velocity, which it has had only since
// that hit, it would land outside the box, and left alone beyond one displacement it would leave
// the box for good. One moving back in is left alone.
std::optional<ContactHit> wall_contact(const SphereSweep& ball, int k, double plane, bool is_over) {
  const double dk = ball.delta[k];
  if (dk == 0.0) return std::nullopt;
  const double t = (plane - ball.position[k]) / dk;
  if (is_over ? !(t < 0.0) : !(t >= 0.0)) return std::nullopt;
  engine::Vec3 point = is_over ? ball.position : ball.position + t * ball.delta;
  point[k] = plane;
  engine::Vec3 normal(0.0);
  normal[k] = -sign(dk) * ball.radius;
  return ContactHit{point, normal};
}

constexpr double CREEP_SPEED = 3.0;
constexpr double DASH_SPEED = 80.0;
// A nearer item arrives a little before the ball, a farther one a little after it.
constexpr double AHEAD_FACTOR = 1.08;
constexpr double BEHIND_FACTOR = 0.92;

}  // namespace

engine::Bounds place_box(const engine::Bounds& model, const engine::Vec3& pos, const engine::Vec3& scale) {
  engine::Bounds box;
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner((i & 1) ? model.max.x : model.min.x, (i & 2) ? model.max.y : model.min.y,
                              (i & 4) ? model.max.z : model.min.z);
    const engine::Vec3 placed = scale * corner + pos;
    if (i == 0) {
      box.min = box.max = placed;
    } else {
      box.min = glm::min(box.min, placed);
      box.max = glm::max(box.max, placed);
    }
  }
  return box;
}

// ---- ball -------------------------------------------------------------------------------------

std::optional<engine::Bounds> BallBody::bounds() const {
  if (!model) return std::nullopt;
  return place_box(*model, pos, engine::Vec3(1.0));
}

double BallBody::radius() const {
  const auto b = bounds();
  return b ? (b->max.x - b->min.x) / 2.0 : 0.0;
}

void BallBody::change_speed(int stage, double magnification) {
  speed = (constants::INITIAL_BALL_SPEED + (stage - 1) * constants::BALL_SPEED_INCREMENT_PER_STAGE) *
          magnification;
}

bool BallBody::is_near_front(double field_min_y) const {
  const double length = pos.y - field_min_y;
  return is_moving && 0.0 <= length && length < speed * 0.6;
}

SphereSweep BallBody::sweep() const { return SphereSweep{pos, radius(), direction_vector, delta}; }

// ---- paddle -----------------------------------------------------------------------------------

std::optional<engine::Bounds> PaddleBody::bounds() const {
  if (!model) return std::nullopt;
  return place_box(*model, pos, scale);
}

double PaddleBody::half_width() const {
  const auto b = bounds();
  return b ? (b->max.x - b->min.x) / 2.0 : 0.0;
}

double PaddleBody::thickness() const {
  const auto b = bounds();
  return b ? b->max.y - b->min.y : 0.0;
}

void PaddleBody::change_scale(int stage, double magnification) {
  const double s = (1.0 - (stage - 1) * constants::PADDLE_SHRINK_RATE_PER_STAGE) * magnification;
  scale = engine::Vec3(s, 1.0, s);
}

std::optional<Reflection> PaddleBody::get_collision_and_reflection(const BallBody& ball,
                                                                   const engine::Vec3& next_pos,
                                                                   bool is_over) const {
  const auto box = bounds();
  if (!box) return std::nullopt;
  const SphereSweep sweep = ball.sweep();
  const double length = glm::length(next_pos - sweep.position);

  if (auto hit = get_corner_collision_point_and_normal(sweep, *box, length)) {
    return Reflection{hit->point, get_bounce_direction(sweep.velocity, hit->normal)};
  }
  if (auto hit = get_edge_collision_point_and_normal(sweep, *box, length)) {
    return Reflection{hit->point, get_bounce_direction(sweep.velocity, hit->normal)};
  }
  if (auto hit = _get_surface_collision_point_and_normal(sweep, *box, next_pos, is_over)) {
    return Reflection{hit->point,
                      _get_paddle_collision_bounce(ball, next_pos, (box->max.x - box->min.x) / 2.0)};
  }
  return std::nullopt;
}

std::optional<ContactHit> PaddleBody::_get_surface_collision_point_and_normal(const SphereSweep& ball,
                                                                              const engine::Bounds& box,
                                                                              const engine::Vec3& next_pos,
                                                                              bool is_over) const {
  const double plane = round_to_hundredths(box.max.y + ball.radius);
  // Where the ball would end up decides, measured against the paddle's own extent.
  if (!(next_pos.y <= plane && box.min.x <= next_pos.x && next_pos.x <= box.max.x &&
        box.min.z <= next_pos.z && next_pos.z <= box.max.z)) {
    return std::nullopt;
  }
  const engine::Vec3& d = ball.delta;
  if (d.y == 0.0) return std::nullopt;
  const double t = (plane - ball.position.y) / d.y;
  // A ball already past the plane by at most one frame's travel and still moving out is put back
  // on the plane where it is: followed back along a velocity it may have had only since a wall hit
  // of the previous frame, it would land outside the box. One moving back in is left alone.
  const bool is_hit = is_over ? (-1.0 <= t && t < 0.0) : (t >= 0.0);
  if (!is_hit) return std::nullopt;
  const engine::Vec3 point = is_over
                                 ? engine::Vec3(ball.position.x, plane, ball.position.z)
                                 : engine::Vec3(ball.position.x + t * d.x, plane, ball.position.z + t * d.z);
  return ContactHit{point, engine::Vec3(0.0, -sign(d.y) * ball.radius, 0.0)};
}

engine::Vec3 PaddleBody::_get_paddle_collision_bounce(const BallBody& ball, const engine::Vec3& next_pos,
                                                      double half_width) const {
  const engine::Vec3 offset = next_pos - pos;
  // The vertical offset is measured in half widths too, so the paddle's shape plays no part.
  const double azimuth = -40.0 * (offset.x / half_width) + 90.0;
  const double elevation = 40.0 * (offset.z / half_width);
  return spherical_to_cartesian(ball.speed, azimuth, elevation);
}

// ---- field ------------------------------------------------------------------------------------

FaceCorners FieldBox::front_face() const {
  return {engine::Vec3(min_x(), min_y(), min_z()), engine::Vec3(max_x(), min_y(), max_z())};
}

std::optional<Reflection> FieldBox::get_collision_and_reflection(const BallBody& ball,
                                                                 const PaddleBody& paddle,
                                                                 const engine::Vec3& next_pos,
                                                                 PlayEvents& events) const {
  if (!box) return std::nullopt;
  const SphereSweep sweep = ball.sweep();
  const engine::Vec3& p = sweep.position;
  const double r = sweep.radius;

  const double left = round_to_hundredths(box->min.x + r);
  const double right = round_to_hundredths(box->max.x - r);
  const double front = round_to_hundredths(box->min.y + r);
  const double back = round_to_hundredths(box->max.y - r);
  const double floor = round_to_hundredths(box->min.z + r);
  const double ceiling = round_to_hundredths(box->max.z - r);

  std::optional<Reflection> nearest;
  double nearest_distance = 0.0;
  bool nearest_is_way_back = false;
  // The nearest contact wins, the earlier one on equal distances; but a wall the ball is already
  // past and still moving out of comes first: passed over for a nearer contact it would sink
  // deeper, frame after frame.
  auto consider = [&](const std::optional<Reflection>& hit, bool is_way_back) {
    if (!hit) return;
    const double distance = glm::length(hit->point - p);
    if (!nearest || (is_way_back && !nearest_is_way_back) ||
        (is_way_back == nearest_is_way_back && distance < nearest_distance)) {
      nearest = hit;
      nearest_distance = distance;
      nearest_is_way_back = is_way_back;
    }
  };

  if (next_pos.x < left) consider(_get_sidewall_collision(ball, sweep, left, p.x < left, events), p.x < left);
  if (next_pos.x > right) {
    consider(_get_sidewall_collision(ball, sweep, right, p.x > right, events), p.x > right);
  }
  if (next_pos.y > back) consider(_get_backwall_collision(sweep, back, p.y > back, events), p.y > back);
  if (next_pos.z < floor) {
    consider(_get_ceil_or_floor_collision(ball, sweep, floor, p.z < floor, events), p.z < floor);
  }
  if (next_pos.z > ceiling) {
    consider(_get_ceil_or_floor_collision(ball, sweep, ceiling, p.z > ceiling, events), p.z > ceiling);
  }
  if (next_pos.y < front) consider(_get_paddle_collision(ball, paddle, next_pos, p.y < front, events), false);
  return nearest;
}

std::optional<Reflection> FieldBox::_get_sidewall_collision(const BallBody& ball, const SphereSweep& sweep,
                                                            double plane, bool is_over,
                                                            PlayEvents& events) const {
  const auto hit = wall_contact(sweep, 0, plane, is_over);
  if (!hit) return std::nullopt;
  events.push_back({PlayEventType::WALL_HIT});
  return Reflection{hit->point, _get_bounce_direction(ball, hit->normal)};
}

std::optional<Reflection> FieldBox::_get_backwall_collision(const SphereSweep& sweep, double plane,
                                                            bool is_over, PlayEvents& events) const {
  const auto hit = wall_contact(sweep, 1, plane, is_over);
  if (!hit) return std::nullopt;
  events.push_back({PlayEventType::WALL_HIT});
  // The back wall reflects plainly: no steering, and the velocity keeps its length.
  return Reflection{hit->point, get_bounce_direction(sweep.velocity, hit->normal)};
}

std::optional<Reflection> FieldBox::_get_ceil_or_floor_collision(const BallBody& ball,
                                                                 const SphereSweep& sweep, double plane,
                                                                 bool is_over, PlayEvents& events) const {
  const auto hit = wall_contact(sweep, 2, plane, is_over);
  if (!hit) return std::nullopt;
  events.push_back({PlayEventType::WALL_HIT});
  return Reflection{hit->point, _get_bounce_direction(ball, hit->normal)};
}

engine::Vec3 FieldBox::_get_bounce_direction(const BallBody& ball, const engine::Vec3& normal) const {
  const engine::Vec3 reflected = get_bounce_direction(ball.direction_vector, normal);
  const auto [azimuth, elevation] = get_angles_from_vector(reflected);

  // Headings within 30 degrees of the front face's plane are turned to 30 degrees off it.
  double theta = azimuth;
  if (-30.0 < azimuth && azimuth < 0.0) {
    theta = -30.0;
  } else if (0.0 <= azimuth && azimuth < 30.0) {
    theta = 30.0;
  } else if (150.0 < azimuth && azimuth < 180.0) {
    theta = 150.0;
  } else if (azimuth == 180.0 || (-180.0 <= azimuth && azimuth < -150.0)) {
    theta = 210.0;
  }

  // Steep climbs and dives are flattened to 60 degrees; straight up is tipped 30 degrees past
  // the vertical, so the ball cannot bounce between floor and ceiling for ever.
  double phi = elevation;
  if (-90.0 <= elevation && elevation < -60.0) {
    phi = -60.0;
  } else if (60.0 < elevation && elevation < 90.0) {
    phi = 60.0;
  } else if (elevation == 90.0) {
    phi = 120.0;
  }
  return spherical_to_cartesian(ball.speed, theta, phi);
}

std::optional<Reflection> FieldBox::_get_paddle_collision(const BallBody& ball, const PaddleBody& paddle,
                                                          const engine::Vec3& next_pos, bool is_over,
                                                          PlayEvents& events) const {
  auto hit = paddle.get_collision_and_reflection(ball, next_pos, is_over);
  if (hit) events.push_back({PlayEventType::PADDLE_HIT});
  return hit;
}

// ---- items ------------------------------------------------------------------------------------

void ItemBody::move_start(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                          const FaceCorners& paddle_area, const engine::Vec3& paddle_pos,
                          double paddle_half_width) {
  // Without its model an item has no body to catch or to see; it stays where it was.
  if (!model || is_moving) return;
  _set_direction_vector(ball_pos, ball_dir, paddle_area, paddle_pos, paddle_half_width);
  is_moving = true;
}

void ItemBody::_set_direction_vector(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                                     const FaceCorners& paddle_area, const engine::Vec3& paddle_pos,
                                     double paddle_half_width) {
  if (is_bonus) return;  // keeps falling straight at its initial pace
  direction_vector = engine::Vec3(0.0, -CREEP_SPEED, 0.0);
  const engine::Vec3& low = paddle_area.first;
  const engine::Vec3& high = paddle_area.second;
  const double y_front = low.y;
  if (ball_dir.y == 0.0) return;

  const double t = (y_front - ball_pos.y) / ball_dir.y;
  const double m = ball_pos.x + ball_dir.x * t;
  const double n = ball_pos.z + ball_dir.z * t;
  if (t >= 0.0 && low.x <= m && m <= high.x && low.z <= n && n <= high.z) {
    const engine::Vec3 aim(m, y_front, n);
    const double ball_distance = glm::distance(ball_pos, aim);
    const double item_distance = glm::distance(pos, aim);
    // A ball already on the face or an item already at the aim leaves nothing to time; creep.
    if (ball_distance == 0.0 || item_distance == 0.0) return;
    const double time = ball_distance / glm::length(ball_dir);
    const double item_speed = item_distance / time;
    const double factor = item_distance <= ball_distance ? AHEAD_FACTOR : BEHIND_FACTOR;
    direction_vector = glm::normalize(aim - pos) * item_speed * factor;
  } else if (_is_over_lapping(paddle_pos, paddle_half_width)) {
    direction_vector = engine::Vec3(0.0, -DASH_SPEED, 0.0);
  }
}

bool ItemBody::_is_over_lapping(const engine::Vec3& paddle_pos, double paddle_half_width) const {
  const engine::Bounds b = bounds();
  const bool x_overlap =
      b.min.x <= paddle_pos.x + paddle_half_width && !(b.max.x < paddle_pos.x - paddle_half_width);
  const bool z_overlap =
      b.min.z <= paddle_pos.z + paddle_half_width && !(b.max.z < paddle_pos.z - paddle_half_width);
  return x_overlap && z_overlap;
}

void ItemBody::pulse_scale(double time) { scale = 1.0 + 0.05 * std::sin(10.0 * time); }

engine::Bounds ItemBody::bounds() const {
  if (is_removed) return {};
  if (model) return place_box(*model, pos, engine::Vec3(scale));
  return {pos, pos};
}

double ItemBody::half_thickness() const {
  const engine::Bounds b = bounds();
  return (b.max.y - b.min.y) / 2.0;
}

bool ItemBody::is_flashing(double field_min_y) const {
  const double speed = glm::length(direction_vector);
  return is_moving && pos.y - field_min_y < speed * 0.7;
}

// ---- blocks -----------------------------------------------------------------------------------

std::optional<engine::Bounds> BlockBody::bounds() const {
  if (!model) return std::nullopt;
  return place_box(*model, pos, engine::Vec3(1.0));
}

std::optional<Reflection> BlockBody::get_collision_and_reflection(const SphereSweep& sweep,
                                                                  const engine::Vec3& next_pos) const {
  if (is_broken) return std::nullopt;
  const auto box = bounds();
  if (!box) return std::nullopt;
  const double length = glm::length(next_pos - sweep.position);

  std::optional<ContactHit> hit = get_corner_collision_point_and_normal(sweep, *box, length);
  if (!hit) hit = get_edge_collision_point_and_normal(sweep, *box, length);
  if (!hit) hit = get_surface_collision_point_and_normal(sweep, *box);
  if (!hit) return std::nullopt;
  return Reflection{hit->point, get_bounce_direction(sweep.velocity, hit->normal)};
}

void BlockBody::on_ball_hit(int self, const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                            const FaceCorners& paddle_plane, const engine::Vec3& paddle_pos,
                            double paddle_half_width, std::vector<ItemBody>& items, PlayEvents& events) {
  --durability;
  if (durability >= 1) {
    events.push_back({.type = PlayEventType::BLOCK_HIT, .index = self, .durability = durability});
    return;
  }
  is_broken = true;
  if (item >= 0) {
    ItemBody& hidden = items[static_cast<size_t>(item)];
    const bool was_moving = hidden.is_moving;
    hidden.move_start(ball_pos, ball_dir, paddle_plane, paddle_pos, paddle_half_width);
    if (hidden.is_moving && !was_moving) {
      events.push_back({.type = PlayEventType::ITEM_RELEASED,
                        .index = item,
                        .item = hidden.type,
                        .is_bonus = hidden.is_bonus});
    }
  }
  events.push_back({PlayEventType::BLOCK_BROKEN, self});
}
