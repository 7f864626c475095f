// The ball's shadow card and its three surface placements.
#include "ball_shadow.h"

#include "data_files.h"
#include "shadow_card.h"

BallShadow::BallShadow(engine::AppBase& base) : engine::NodePath("ball_shadow") {
  // is_enabled takes the result of building the 0.5-sized textured card.
  is_enabled = build_textured_card(*this, base, 0.5, data_path(DataFile::BALL_SHADOW_TEXTURE));
}

ShadowPlacement BallShadow::get_right_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                        double plane, double y_front) const {
  // A ball exactly at y_front counts as in front, so it uses the outward heading of 90.
  const engine::Vec3 hpr = pos.y > y_front ? engine::Vec3(-90.0, 0.0, 0.0) : engine::Vec3(90.0, 0.0, 0.0);
  return {right_wall_point(pos, vector, plane), hpr};
}

ShadowPlacement BallShadow::get_floor_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                   double plane, double y_front) const {
  // Flips the card's pitch between -90 and 90, so the floor card faces the side the camera sees.
  const engine::Vec3 hpr = pos.y > y_front ? engine::Vec3(0.0, -90.0, 0.0) : engine::Vec3(0.0, 90.0, 0.0);
  return {floor_point(pos, vector, plane), hpr};
}

ShadowPlacement BallShadow::get_back_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                       double plane, double y_front) const {
  // Turns the back wall card by a heading of 180 once the ball is at or in front of the open face.
  const engine::Vec3 hpr = pos.y > y_front ? engine::Vec3(0.0, 0.0, 0.0) : engine::Vec3(180.0, 0.0, 0.0);
  return {back_wall_point(pos, vector, plane), hpr};
}
