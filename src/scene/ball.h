// The ball as it is seen: its model under the scene, white or the orange warning near the paddle's
// plane, its shadow on the walls and its reach marker. Where it is and how it moves is the play
// world's ball (play_bodies.h); the picture follows it every frame.
#pragma once

#include <memory>
#include <optional>

#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"
#include "scene/ball_reach_marker.h"
#include "scene/ball_shadow.h"

struct BallBody;

class Ball : public engine::NodePath {
 public:
  // Loads "models/ball.glb". A model that cannot be loaded leaves the ball detached and disabled;
  // its shadow and reach marker exist either way.
  Ball(engine::AppBase& base, const engine::Vec3& shadow_vector);
  // Takes an already loaded model (empty: as if loading had failed).
  Ball(engine::AppBase& base, const engine::Vec3& shadow_vector, engine::NodePath model);

  bool is_enabled = false;
  BallShadow shadow;
  engine::Vec3 shadow_vector;
  BallReachMarker reach_marker;

  // The model's own box, which the play world's ball takes; none without a model.
  std::optional<engine::Bounds> model_box() const;
  // Orange while the ball's warning is on (within 0.6 s of straight travel of the paddle's plane,
  // as play decided it), white otherwise.
  void change_color(const BallBody& body);
  const engine::Material& material() const { return *_material; }

 private:
  engine::NodePath _model;
  std::shared_ptr<engine::Material> _material;
};
