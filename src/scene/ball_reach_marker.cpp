// Predicting where the ball meets the field's open face.
#include "scene/ball_reach_marker.h"

#include "scene/data_files.h"
#include "scene/shadow_card.h"

BallReachMarker::BallReachMarker(engine::AppBase& base) : engine::NodePath("ball_reach_marker") {
  // Hidden from the start; only put_marker shows it, and only for a point strictly inside the
  // paddle area.
  stash();
  is_enabled = build_textured_card(*this, base, 1.5, data_path(DataFile::BALL_REACH_MARKER_TEXTURE));
}

void BallReachMarker::put_marker(const engine::Vec3& ball_pos, const engine::Vec3& ball_direction_vector,
                                 double ball_radius,
                                 const std::pair<engine::Vec3, engine::Vec3>& paddle_area) {
  stash();
  const engine::Vec3& low = paddle_area.first;
  const engine::Vec3& high = paddle_area.second;
  // The centre's height when the ball's surface touches the face: low.y 0 and radius 0.5 give 0.5.
  const double plane = low.y + ball_radius;
  const engine::Vec3& v = ball_direction_vector;
  // A direction with no y part never reaches that height, so the marker stays hidden.
  if (v.y == 0.0) return;
  // Ball at y 3, plane 0.5, v.y -2.5: t is 1, one step of the direction vector.
  const double t = (plane - ball_pos.y) / v.y;
  const double x = ball_pos.x + v.x * t;
  const double z = ball_pos.z + v.z * t;
  // A negative t means the plane lies behind the ball.
  if (t >= 0.0 && low.x < x && x < high.x && low.z < z && z < high.z) {
    set_pos(x, low.y, z);
    unstash();
  }
}
