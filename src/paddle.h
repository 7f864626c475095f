// The player's bat: a flat box in the field's front face. It shrinks with the stages, takes the
// player's colour and transparency, and returns the ball by where the ball meets its front face
// rather than by how it came; its corners and edges reflect like any box.
#pragma once

#include <memory>
#include <optional>

#include "collision_detection.h"
#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"

class Ball;

class Paddle : public engine::NodePath {
 public:
  // Loads "models/paddle.glb" and stands the paddle at y = pos_y. A model that cannot be loaded
  // leaves the paddle detached and disabled.
  Paddle(engine::AppBase& base, double pos_y);
  // Takes an already loaded model (empty: as if loading had failed).
  Paddle(engine::AppBase& base, double pos_y, engine::NodePath model);

  bool is_enabled = false;

  // Measures from the tight bounds in world coordinates, read at every call; 0 without a model.
  double half_width() const;
  double thickness() const;
  double min_x() const;
  double max_x() const;
  double min_y() const;
  double max_y() const;
  double min_z() const;
  double max_z() const;

  // 0 is red, 10 blue, 5 purple.
  void set_color(int value);
  void set_transparency(double alpha);
  // Width and height follow the stage and any paddle item; the depth never changes.
  void change_scale(int stage, double magnification);

  // Only asked when the ball's next position lies past the field's front plane; is_over says the
  // ball's current position is already past it.
  std::optional<Reflection> get_collision_and_reflection(const Ball& ball, const engine::Vec3& next_pos,
                                                         bool is_over) const;

  const engine::NodePath& model() const { return _model; }
  const engine::Material& material() const { return *_material; }

 private:
  std::optional<ContactHit> _get_surface_collision_point_and_normal(const SphereSweep& ball,
                                                                    const engine::Bounds& box,
                                                                    const engine::Vec3& next_pos,
                                                                    bool is_over) const;
  engine::Vec3 _get_paddle_collision_bounce(const Ball& ball, const engine::Vec3& next_pos,
                                            double half_width) const;

  engine::NodePath _model;
  std::shared_ptr<engine::Material> _material;
};
