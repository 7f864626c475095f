// The play box: its model, its bounds and the ball's contacts with its walls and the paddle.
#include "field.h"

#include "ball.h"
#include "data_files.h"
#include "helper.h"
#include "paddle.h"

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

}  // namespace

Field::Field(engine::AppBase& base) : Field(base, base.loader.load_model(data_path(DataFile::FIELD_MODEL))) {}

Field::Field(engine::AppBase& base, engine::NodePath model) : engine::NodePath("field") {
  if (model.is_empty()) return;
  set_name("field");
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_pos(0.0, 0.0, 0.0);
  model.set_scale(1.0);
  model.set_transparency(true);
  model.set_alpha_scale(0.4);
  auto material = std::make_shared<engine::Material>();
  material->diffuse = engine::Vec4(0.7, 0.7, 0.9, 1.0);
  material->ambient = engine::Vec4(0.6, 0.6, 0.8, 1.0);
  model.set_material(material, 1);
  is_enabled = true;
}

double Field::min_x() const {
  const auto b = get_tight_bounds();
  return b ? b->min.x : 0.0;
}
double Field::max_x() const {
  const auto b = get_tight_bounds();
  return b ? b->max.x : 0.0;
}
double Field::min_y() const {
  const auto b = get_tight_bounds();
  return b ? b->min.y : 0.0;
}
double Field::max_y() const {
  const auto b = get_tight_bounds();
  return b ? b->max.y : 0.0;
}
double Field::min_z() const {
  const auto b = get_tight_bounds();
  return b ? b->min.z : 0.0;
}
double Field::max_z() const {
  const auto b = get_tight_bounds();
  return b ? b->max.z : 0.0;
}

std::optional<Reflection> Field::get_collision_and_reflection(const Ball& ball, const Paddle& paddle,
                                                              const engine::Vec3& next_pos,
                                                              const SoundMap& sounds) const {
  const auto box = get_tight_bounds();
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

  if (next_pos.x < left) consider(_get_sidewall_collision(ball, sweep, left, p.x < left, sounds), p.x < left);
  if (next_pos.x > right)
    consider(_get_sidewall_collision(ball, sweep, right, p.x > right, sounds), p.x > right);
  if (next_pos.y > back) consider(_get_backwall_collision(ball, sweep, back, p.y > back, sounds), p.y > back);
  if (next_pos.z < floor) {
    consider(_get_ceil_or_floor_collision(ball, sweep, floor, p.z < floor, sounds), p.z < floor);
  }
  if (next_pos.z > ceiling) {
    consider(_get_ceil_or_floor_collision(ball, sweep, ceiling, p.z > ceiling, sounds), p.z > ceiling);
  }
  if (next_pos.y < front) consider(_get_paddle_collision(ball, paddle, next_pos, p.y < front, sounds), false);
  return nearest;
}

std::optional<Reflection> Field::_get_sidewall_collision(const Ball& ball, const SphereSweep& sweep,
                                                         double plane, bool is_over,
                                                         const SoundMap& sounds) const {
  const auto hit = wall_contact(sweep, 0, plane, is_over);
  if (!hit) return std::nullopt;
  play_sound(sounds, SoundScene::SE_HIT_WALL);
  return Reflection{hit->point, _get_bounce_direction(ball, hit->normal)};
}

std::optional<Reflection> Field::_get_backwall_collision(const Ball& /*ball*/, const SphereSweep& sweep,
                                                         double plane, bool is_over,
                                                         const SoundMap& sounds) const {
  const auto hit = wall_contact(sweep, 1, plane, is_over);
  if (!hit) return std::nullopt;
  play_sound(sounds, SoundScene::SE_HIT_WALL);
  // The back wall reflects plainly: no steering, and the velocity keeps its length.
  return Reflection{hit->point, get_bounce_direction(sweep.velocity, hit->normal)};
}

std::optional<Reflection> Field::_get_ceil_or_floor_collision(const Ball& ball, const SphereSweep& sweep,
                                                              double plane, bool is_over,
                                                              const SoundMap& sounds) const {
  const auto hit = wall_contact(sweep, 2, plane, is_over);
  if (!hit) return std::nullopt;
  play_sound(sounds, SoundScene::SE_HIT_WALL);
  return Reflection{hit->point, _get_bounce_direction(ball, hit->normal)};
}

engine::Vec3 Field::_get_bounce_direction(const Ball& ball, const engine::Vec3& normal) const {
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

std::optional<Reflection> Field::_get_paddle_collision(const Ball& ball, const Paddle& paddle,
                                                       const engine::Vec3& next_pos, bool is_over,
                                                       const SoundMap& sounds) const {
  auto hit = paddle.get_collision_and_reflection(ball, next_pos, is_over);
  if (hit) play_sound(sounds, SoundScene::SE_HIT_PADDLE);
  return hit;
}
