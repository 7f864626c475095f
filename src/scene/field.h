// The play box as it is seen: a translucent axis-aligned box at the world origin. Its extents are
// read from the model once, into the play world's field box (play_bodies.h), whose inner faces are
// the walls the ball bounces off; no size of the box is a constant of the game.
#pragma once

#include <optional>

#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"

class Field : public engine::NodePath {
 public:
  // Loads "models/field.glb". A model that cannot be loaded leaves the field detached and disabled.
  explicit Field(engine::AppBase& base);
  // Takes an already loaded model (empty: as if loading had failed).
  Field(engine::AppBase& base, engine::NodePath model);

  bool is_enabled = false;

  // The box in world coordinates; none without a model.
  std::optional<engine::Bounds> box() const { return get_tight_bounds(); }
};
