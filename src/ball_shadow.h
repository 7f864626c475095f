// The ball's shadow: a card laid on the right wall, the floor or the back wall where the line
// from the ball along the light meets it first. While the ball is at or in front of the field's
// open face the camera sees the walls from outside, so the card is turned to face out.
#pragma once

#include "engine/app_base.h"
#include "engine/node.h"
#include "shadow_surface.h"

class BallShadow : public engine::NodePath {
 public:
  explicit BallShadow(engine::AppBase& base);

  // Each takes the ball's position, the shadow direction, the surface plane's coordinate and the
  // field's front y.
  ShadowPlacement get_right_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                              double plane, double y_front) const;
  ShadowPlacement get_floor_intersection(const engine::Vec3& pos, const engine::Vec3& vector, double plane,
                                         double y_front) const;
  ShadowPlacement get_back_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                             double plane, double y_front) const;

  bool is_enabled = false;
};
