// The paddle's model and looks.
#include "scene/paddle.h"

#include "play/constants.h"
#include "play/play_bodies.h"
#include "scene/data_files.h"

// Loads the paddle model; a failed load reaches the other constructor as an empty handle.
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
  // These must follow the assignment of _model, since both act only on a non-empty model.
  set_transparency(constants::PADDLE_TRANSPARENCY);
  set_color(constants::PADDLE_COLOR);
  set_pos(0.0, pos_y, 0.0);
  is_enabled = true;
}

std::optional<engine::Bounds> Paddle::model_box() const {
  if (_model.is_empty()) return std::nullopt;
  return _model.get_tight_bounds();
}

void Paddle::set_color(int value) {
  // 0 gives red 1 and blue 0, 10 gives red 0 and blue 1, 5 gives 0.5 each; values outside 0 to 10
  // give components outside 0 to 1.
  const double red = (10 - value) * 0.1;
  const double blue = value * 0.1;
  _material->diffuse = engine::Vec4(red, 0.2, blue, 1.0);
  _material->ambient = engine::Vec4(red, 0.0, blue, 1.0);
  // The material is applied again on each call.
  if (!_model.is_empty()) _model.set_material(_material, 1);
}

void Paddle::set_transparency(double alpha) {
  if (!_model.is_empty()) _model.set_alpha_scale(alpha);
}

void Paddle::follow(const PaddleBody& body) {
  // The body's position replaces the y given at construction.
  set_pos(body.pos);
  set_scale(body.scale);
}
