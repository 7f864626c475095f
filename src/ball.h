// The ball: its model and radius, its speed for the stage, its velocity and this frame's
// displacement (which the collision tests read), and its warning colour near the paddle's plane.
#pragma once

#include <memory>

#include "ball_reach_marker.h"
#include "ball_shadow.h"
#include "collision_detection.h"
#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"

class Ball : public engine::NodePath {
 public:
  // Loads "models/ball.glb". A model that cannot be loaded leaves the ball detached and disabled;
  // its shadow and reach marker exist either way.
  Ball(engine::AppBase& base, const engine::Vec3& shadow_vector);
  // Takes an already loaded model (empty: as if loading had failed).
  Ball(engine::AppBase& base, const engine::Vec3& shadow_vector, engine::NodePath model);

  bool is_enabled = false;
  double speed;
  engine::Vec3 direction_vector{0.0};  // units per second
  engine::Vec3 delta{0.0};             // this frame's displacement
  bool is_moving = false;
  BallShadow shadow;
  engine::Vec3 shadow_vector;
  BallReachMarker reach_marker;

  // Half the x extent of the model in world units; 0 without a model.
  double radius() const;
  // Orange while the moving ball is within 0.6 s of straight travel of the paddle's plane,
  // white otherwise.
  void change_color(double field_min_y);
  void change_speed(int stage, double magnification);

  // The ball as the collision tests read it: position, radius, velocity and displacement.
  SphereSweep sweep() const;
  const engine::Material& material() const { return *_material; }

 private:
  std::shared_ptr<engine::Material> _material;
};
