// The scenery and the pictures of play: camera, sky and lights; the shadow direction and the
// front plane; every frame, the ball, the paddle and the falling items drawn where the play world
// has them, with the ball's and the items' shadows and the reach marker.
#include <glm/geometric.hpp>

#include "ball.h"
#include "ball_reach_marker.h"
#include "ball_shadow.h"
#include "blue_sky.h"
#include "constants.h"
#include "effect_item.h"
#include "field.h"
#include "front_plane.h"
#include "helper.h"
#include "lights.h"
#include "main.h"
#include "my_camera.h"
#include "paddle.h"

namespace {

// The front plane stands this far from the field's centre toward the light.
constexpr double FRONT_PLANE_DISTANCE = 80.0;
constexpr double BALL_SHADOW_SCALE = 3.0;

}  // namespace

void Main::_setup_environment() {
  _camera = std::make_unique<MyCamera>(*this);
  _blue_sky = std::make_unique<BlueSky>(*this);
  _sunlight = std::make_unique<BasicDayLight>(*this);
  _ambient_light = std::make_unique<BasicAmbientLight>(*this);
  const auto& angle = constants::ANGLE_OF_INCIDENT_LIGHT;
  _sunlight->set_hpr(angle[0], angle[1], angle[2]);
  render.set_light(*_sunlight);
  render.set_light(*_ambient_light);
}

engine::Vec3 Main::_get_shadow_unit_vector() const {
  const auto& angle = constants::ANGLE_OF_INCIDENT_LIGHT;
  return spherical_to_cartesian(1.0, -angle[0], angle[1]);
}

std::unique_ptr<FrontPlane> Main::_get_front_plane(const Field& field,
                                                   const engine::Vec3& shadow_vector) const {
  const engine::Vec3 point = field.get_pos() - FRONT_PLANE_DISTANCE * shadow_vector;
  return std::make_unique<FrontPlane>(shadow_vector, point);
}

void Main::_follow_world() {
  const PlayWorld& w = _world;
  _paddle->follow(w.paddle);
  _ball->set_pos(w.ball.pos);
  _ball->change_color(w.ball, w.field.min_y());
  _move_ball_shadow();
  if (const auto& from = w.tested_from()) {
    // Read from where the ball stood when it was tested, with its velocity after any bounce.
    _ball->reach_marker.put_marker(*from, w.ball.direction_vector, w.ball.radius(), w.field.front_face());
  }
  for (size_t i = 0; i < _item_nodes.size(); ++i) {
    const ItemBody& body = w.items[i];
    if (body.is_removed || !body.is_moving) continue;
    EffectItem& item = *_item_nodes[i];
    item.follow(body);
    item.flash_color(body, w.field.min_y(), w.play_clock);
    _move_item_shadow(item);
  }
}

void Main::_move_ball_shadow() {
  BallShadow& shadow = _ball->shadow;
  const engine::Vec3 pos = _ball->get_pos();
  const engine::Vec3& vector = _ball->shadow_vector;
  const FieldBox& field = _world.field;
  const double y_front = field.min_y();
  const std::array<ShadowPlacement, 3> candidates{
      shadow.get_right_wall_intersection(pos, vector, field.max_x(), y_front),
      shadow.get_floor_intersection(pos, vector, field.min_z(), y_front),
      shadow.get_back_wall_intersection(pos, vector, field.max_y(), y_front)};
  const ShadowPlacement& placement = nearest_placement(pos, candidates);
  shadow.set_pos(placement.point);
  shadow.set_hpr(placement.hpr);
  const engine::Vec3 front = _front_plane->get_intersection(vector, placement.point);
  shadow.set_scale(shadow_size_ratio(pos, placement.point, front) * BALL_SHADOW_SCALE);
}

void Main::_move_item_shadow(EffectItem& item) {
  if (!item.shadow) return;
  BlockShadow& shadow = *item.shadow;
  const engine::Vec3 pos = item.get_pos();
  const FieldBox& field = _world.field;
  const engine::Vec3 walls(field.max_x(), field.max_y(), field.min_z());
  const ShadowPlacement placement = shadow.choose_surface(pos, item.shadow_vector, walls);
  shadow.set_pos(placement.point);
  shadow.set_hpr(placement.hpr);
  if (placement.point.y < field.min_y()) {
    // Out in front of the box there is no surface to fall on; the shadow does not come back.
    shadow.remove_node();
    item.shadow.reset();
    return;
  }
  const engine::Vec3 front = _front_plane->get_intersection(item.shadow_vector, placement.point);
  shadow.pulse_scale(shadow_size_ratio(pos, placement.point, front), _world.play_clock);
}
