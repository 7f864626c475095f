// The paddle's model, measures, looks and its way of returning the ball.
#include "paddle.h"

#include <cmath>

#include "ball.h"
#include "constants.h"
#include "data_files.h"
#include "helper.h"

Paddle::Paddle(engine::AppBase& base, double pos_y)
    : Paddle(base, pos_y, base.loader.load_model(data_path(DataFile::PADDLE_MODEL))) {}

Paddle::Paddle(engine::AppBase& base, double pos_y, engine::NodePath model)
    : engine::NodePath("paddle"), _material(std::make_shared<engine::Material>()) {
  if (model.is_empty()) return;
  _model = model;
  set_name("paddle");
  reparent_to(base.render);
  _model.reparent_to(*this);
  _model.set_scale(1.0);
  _model.set_transparency(true);
  set_transparency(constants::PADDLE_TRANSPARENCY);
  set_color(constants::PADDLE_COLOR);
  set_pos(0.0, pos_y, 0.0);
  is_enabled = true;
}

double Paddle::half_width() const {
  const auto b = get_tight_bounds();
  return b ? (b->max.x - b->min.x) / 2.0 : 0.0;
}

double Paddle::thickness() const {
  const auto b = get_tight_bounds();
  return b ? b->max.y - b->min.y : 0.0;
}

double Paddle::min_x() const {
  const auto b = get_tight_bounds();
  return b ? b->min.x : 0.0;
}
double Paddle::max_x() const {
  const auto b = get_tight_bounds();
  return b ? b->max.x : 0.0;
}
double Paddle::min_y() const {
  const auto b = get_tight_bounds();
  return b ? b->min.y : 0.0;
}
double Paddle::max_y() const {
  const auto b = get_tight_bounds();
  return b ? b->max.y : 0.0;
}
double Paddle::min_z() const {
  const auto b = get_tight_bounds();
  return b ? b->min.z : 0.0;
}
double Paddle::max_z() const {
  const auto b = get_tight_bounds();
  return b ? b->max.z : 0.0;
}

void Paddle::set_color(int value) {
  const double red = (10 - value) * 0.1;
  const double blue = value * 0.1;
  _material->diffuse = engine::Vec4(red, 0.2, blue, 1.0);
  _material->ambient = engine::Vec4(red, 0.0, blue, 1.0);
  if (!_model.is_empty()) _model.set_material(_material, 1);
}

void Paddle::set_transparency(double alpha) {
  if (!_model.is_empty()) _model.set_alpha_scale(alpha);
}

void Paddle::change_scale(int stage, double magnification) {
  const double scale = (1.0 - (stage - 1) * constants::PADDLE_SHRINK_RATE_PER_STAGE) * magnification;
  set_scale(scale, 1.0, scale);
}

std::optional<Reflection> Paddle::get_collision_and_reflection(const Ball& ball, const engine::Vec3& next_pos,
                                                               bool is_over) const {
  const auto box = get_tight_bounds();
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

std::optional<ContactHit> Paddle::_get_surface_collision_point_and_normal(const SphereSweep& ball,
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

engine::Vec3 Paddle::_get_paddle_collision_bounce(const Ball& ball, const engine::Vec3& next_pos,
                                                  double half_width) const {
  const engine::Vec3 offset = next_pos - get_pos();
  // The vertical offset is measured in half widths too, so the paddle's shape plays no part.
  const double azimuth = -40.0 * (offset.x / half_width) + 90.0;
  const double elevation = 40.0 * (offset.z / half_width);
  return spherical_to_cartesian(ball.speed, azimuth, elevation);
}
