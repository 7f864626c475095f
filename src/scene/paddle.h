// The player's bat as it is seen: a flat box in the field's front face in the player's colour and
// transparency. Its place and size are the play world's paddle (play_bodies.h), which also holds
// how it returns the ball.
#pragma once

#include <memory>
#include <optional>

#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"

struct PaddleBody;

class Paddle : public engine::NodePath {
 public:
  // Loads "models/paddle.glb" and stands the paddle at y = pos_y. A model that cannot be loaded
  // leaves the paddle detached and disabled.
  Paddle(engine::AppBase& base, double pos_y);
  // Takes an already loaded model (empty: as if loading had failed).
  Paddle(engine::AppBase& base, double pos_y, engine::NodePath model);

  bool is_enabled = false;

  // The model's own box, which the play world's paddle takes; none without a model.
  std::optional<engine::Bounds> model_box() const;
  // 0 is red, 10 blue, 5 purple.
  void set_color(int value);
  void set_transparency(double alpha);
  // Stands and sizes the picture as the body is.
  void follow(const PaddleBody& body);

  const engine::NodePath& model() const { return _model; }
  const engine::Material& material() const { return *_material; }

 private:
  engine::NodePath _model;
  std::shared_ptr<engine::Material> _material;
};
