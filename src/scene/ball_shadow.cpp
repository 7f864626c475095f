// The ball's shadow card and its three surface placements.
#include "scene/ball_shadow.h"

#include "play/play_bodies.h"
#include "scene/data_files.h"
#include "scene/front_plane.h"
#include "scene/shadow_card.h"

namespace {

// Multiplies the size ratio from shadow_size_ratio when the ball's card is placed.
constexpr double BALL_SHADOW_SCALE = 3.0;

}  // namespace

BallShadow::BallShadow(engine::AppBase& base) : engine::NodePath("ball_shadow") {
  is_enabled = build_textured_card(*this, base, 0.5, data_path(DataFile::BALL_SHADOW_TEXTURE));
}

ShadowPlacement BallShadow::get_right_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                        double plane, double y_front) {
  // The two headings differ by half a turn. A ball beyond the front y gets one facing; at or in
  // front of it, the card is turned the other way, so it faces out.
  const engine::Vec3 hpr = pos.y > y_front ? engine::Vec3(-90.0, 0.0, 0.0) : engine::Vec3(90.0, 0.0, 0.0);
  return {right_wall_point(pos, vector, plane), hpr};
}

ShadowPlacement BallShadow::get_floor_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                   double plane, double y_front) {
  // On the floor the turn is in pitch instead: -90 behind the front y, +90 at or in front of it.
  const engine::Vec3 hpr = pos.y > y_front ? engine::Vec3(0.0, -90.0, 0.0) : engine::Vec3(0.0, 90.0, 0.0);
  return {floor_point(pos, vector, plane), hpr};
}

ShadowPlacement BallShadow::get_back_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                       double plane, double y_front) {
  // The back wall card is unturned behind the front y and turned half a heading otherwise.
  const engine::Vec3 hpr = pos.y > y_front ? engine::Vec3(0.0, 0.0, 0.0) : engine::Vec3(180.0, 0.0, 0.0);
  return {back_wall_point(pos, vector, plane), hpr};
}

BallShadowSpot BallShadow::place(const engine::Vec3& pos, const engine::Vec3& vector, const FieldBox& field,
                                 const FrontPlane& front_plane) {
  // The front is the field's min y; the right wall is at max x, the floor at min z, the back wall
  // at max y.
  const double y_front = field.min_y();
  const std::array<ShadowPlacement, 3> candidates{
      get_right_wall_intersection(pos, vector, field.max_x(), y_front),
      get_floor_intersection(pos, vector, field.min_z(), y_front),
      get_back_wall_intersection(pos, vector, field.max_y(), y_front)};
  // The three candidates all use the same position and direction, and nearest_placement chooses
  // among them from pos.
  const ShadowPlacement& placement = nearest_placement(pos, candidates);
  // Where the chosen point's line along the shadow direction meets the front plane; the size ratio
  // is measured against it.
  const engine::Vec3 front = front_plane.get_intersection(vector, placement.point);
  return {placement, shadow_size_ratio(pos, placement.point, front) * BALL_SHADOW_SCALE};
}
