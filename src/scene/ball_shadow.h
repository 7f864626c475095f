// The ball's shadow: a card laid on the right wall, the floor or the back wall where the line
// from the ball along the light meets it first. While the ball is at or in front of the field's
// open face the camera sees the walls from outside, so the card is turned to face out.
#pragma once

#include "engine/app_base.h"
#include "engine/node.h"
#include "scene/shadow_surface.h"

struct FieldBox;
class FrontPlane;

// Where the ball's card lies, how it is turned and how large it is drawn.
struct BallShadowSpot {
  ShadowPlacement placement;
  double scale = 0.0;
};

class BallShadow : public engine::NodePath {
 public:
  explicit BallShadow(engine::AppBase& base);

  // Each takes the ball's position, the shadow direction, the surface plane's coordinate and the
  // field's front y.
  static ShadowPlacement get_right_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                     double plane, double y_front);
  static ShadowPlacement get_floor_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                double plane, double y_front);
  static ShadowPlacement get_back_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                    double plane, double y_front);

  // The card for a ball at `pos`: on the surface its line along `vector` meets first, turned
  // to face out while the ball is in front of the open face, and up to three times the ball's
  // size as the ball comes close to that surface (sizes measured from the front plane).
  static BallShadowSpot place(const engine::Vec3& pos, const engine::Vec3& vector, const FieldBox& field,
                              const FrontPlane& front_plane);

  bool is_enabled = false;
};
