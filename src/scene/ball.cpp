// The ball's model and warning colour.
#include "scene/ball.h"

#include "play/play_bodies.h"
#include "scene/data_files.h"

namespace {
// The ball's ambient colour whenever its warning is off.
const engine::Vec4 WHITE(1.0, 1.0, 1.0, 1.0);
const engine::Vec4 WARNING_ORANGE(1.0, 0.7, 0.0, 1.0);
}  // namespace

Ball::Ball(engine::AppBase& base, const engine::Vec3& shadow_vector)
    : Ball(base, shadow_vector, base.loader.load_model(data_path(DataFile::BALL_MODEL))) {}

// All members are built before the model check, so the shadow, reach marker and material exist
// even when the model is empty.
Ball::Ball(engine::AppBase& base, const engine::Vec3& shadow_vector, engine::NodePath model)
    : engine::NodePath("ball"),
      shadow(base),
      shadow_vector(shadow_vector),
      reach_marker(base),
      _material(std::make_shared<engine::Material>()) {
  // With no model the node keeps the name "ball", is never attached to render, and is_enabled
  // stays false; _model stays empty, so model_box gives none.
  if (model.is_empty()) return;
  _model = model;
  set_name("ball");
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_pos(0.0, 0.0, 0.0);
  model.set_scale(1.0);
  // The card's colour lives in this shared material, so change_color recolours the ball without
  // touching the model again.
  model.set_material(_material, 1);
  is_enabled = true;
}

std::optional<engine::Bounds> Ball::model_box() const {
  if (_model.is_empty()) return std::nullopt;
  return _model.get_tight_bounds();
}

// Only the ambient colour changes; the diffuse colour stays as the material was made.
void Ball::change_color(const BallBody& body) {
  _material->ambient = body.is_warning ? WARNING_ORANGE : WHITE;
}
