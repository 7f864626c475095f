// The ball's model, measures, speed and warning colour.
#include "ball.h"

#include "constants.h"
#include "data_files.h"

namespace {
const engine::Vec4 WHITE(1.0, 1.0, 1.0, 1.0);
const engine::Vec4 WARNING_ORANGE(1.0, 0.7, 0.0, 1.0);
}  // namespace

// Delegates to the second constructor, passing the model loaded from the table's ball entry.
Ball::Ball(engine::AppBase& base, const engine::Vec3& shadow_vector)
    : Ball(base, shadow_vector, base.loader.load_model(data_path(DataFile::BALL_MODEL))) {}

Ball::Ball(engine::AppBase& base, const engine::Vec3& shadow_vector, engine::NodePath model)
    : engine::NodePath("ball"),
      speed(constants::INITIAL_BALL_SPEED),
      shadow(base),
      shadow_vector(shadow_vector),
      reach_marker(base),
      _material(std::make_shared<engine::Material>()) {
  // Without a model the node stays unparented and is_enabled stays false. The shadow, the reach
  // marker and the material were already built in the initialiser list.
  if (model.is_empty()) return;
  set_name("ball");
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_pos(0.0, 0.0, 0.0);
  model.set_scale(1.0);
  model.set_material(_material, 1);
  is_enabled = true;
}

double Ball::radius() const {
  const auto bounds = get_tight_bounds();
  if (!bounds) return 0.0;
  // The radius comes from the x extent alone. Example: x bounds from -0.5 to 0.5 give a radius of
  // 0.5.
  return (bounds->max.x - bounds->min.x) / 2.0;
}

void Ball::change_color(double field_min_y) {
  const double length = get_y() - field_min_y;
  // A ball behind the plane (negative length) stays white. Example: at speed 20 the ball turns
  // orange once it is less than 12 units in front of the plane.
  const bool is_near = is_moving && 0.0 <= length && length < speed * 0.6;
  _material->ambient = is_near ? WARNING_ORANGE : WHITE;
}

void Ball::change_speed(int stage, double magnification) {
  // Example: stage 3 with magnification 1.5 gives (INITIAL_BALL_SPEED + 2 ×
  // BALL_SPEED_INCREMENT_PER_STAGE) × 1.5.
  speed = (constants::INITIAL_BALL_SPEED + (stage - 1) * constants::BALL_SPEED_INCREMENT_PER_STAGE) *
          magnification;
}

SphereSweep Ball::sweep() const { return SphereSweep{get_pos(), radius(), direction_vector, delta}; }
