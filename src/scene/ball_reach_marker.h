// The mark on the field's open face where the ball will arrive if it flies on straight; the player
// moves the paddle there. Never turned or scaled: it lies in the face, facing the camera's side.
#pragma once

#include <utility>

#include "engine/app_base.h"
#include "engine/node.h"

class BallReachMarker : public engine::NodePath {
 public:
  explicit BallReachMarker(engine::AppBase& base);

  // Hides the marker, then shows it at the predicted arrival point if the ball's straight line
  // meets the face strictly inside `paddle_area` (the corners (min x, min y, min z) and
  // (max x, min y, max z) of the face). The ball's centre touches the face at min y + radius.
  void put_marker(const engine::Vec3& ball_pos, const engine::Vec3& ball_direction_vector, double ball_radius,
                  const std::pair<engine::Vec3, engine::Vec3>& paddle_area);

  bool is_enabled = false;
};
