// The play box: a translucent axis-aligned box at the world origin whose inner faces are the walls
// the ball bounces off. Its open front face (minimum y) is where the paddle moves. Every extent is
// read from the model's tight bounds; no size of the box is a constant of the game.
#pragma once

#include <optional>

#include "collision_detection.h"
#include "engine/app_base.h"
#include "engine/node.h"
#include "sound_map.h"

class Ball;
class Paddle;

class Field : public engine::NodePath {
 public:
  // Loads "models/field.glb". A model that cannot be loaded leaves the field detached and disabled.
  explicit Field(engine::AppBase& base);
  // Takes an already loaded model (empty: as if loading had failed).
  Field(engine::AppBase& base, engine::NodePath model);

  bool is_enabled = false;

  // World bounds, read at every call; 0 without a model.
  double min_x() const;
  double max_x() const;
  double min_y() const;
  double max_y() const;
  double min_z() const;
  double max_z() const;

  // Whether the ball, on its way to next_pos, meets a side wall, the floor, the ceiling, the back
  // wall or the paddle this frame; the contact nearest the ball's position wins. Each wall or
  // paddle contact starts its sound at once, also when another contact wins.
  std::optional<Reflection> get_collision_and_reflection(const Ball& ball, const Paddle& paddle,
                                                         const engine::Vec3& next_pos,
                                                         const SoundMap& sounds) const;

 private:
  std::optional<Reflection> _get_sidewall_collision(const Ball& ball, const SphereSweep& sweep, double plane,
                                                    bool is_over, const SoundMap& sounds) const;
  std::optional<Reflection> _get_backwall_collision(const Ball& ball, const SphereSweep& sweep, double plane,
                                                    bool is_over, const SoundMap& sounds) const;
  std::optional<Reflection> _get_ceil_or_floor_collision(const Ball& ball, const SphereSweep& sweep,
                                                         double plane, bool is_over,
                                                         const SoundMap& sounds) const;
  // Mirror, then steer the ball away from running nearly parallel to the front face or nearly
  // vertically, at the ball's own speed.
  engine::Vec3 _get_bounce_direction(const Ball& ball, const engine::Vec3& normal) const;
  std::optional<Reflection> _get_paddle_collision(const Ball& ball, const Paddle& paddle,
                                                  const engine::Vec3& next_pos, bool is_over,
                                                  const SoundMap& sounds) const;
};
