// The scenery and the depth cues: camera, sky and lights; the shadow direction and the front
// plane; the per-frame placement of the ball's and the items' shadows and of the reach marker.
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

void Main::_move_ball_shadow() {
  BallShadow& shadow = _ball->shadow;
  const engine::Vec3 pos = _ball->get_pos();
  const engine::Vec3& vector = _ball->shadow_vector;
  const double y_front = _field->min_y();
  const std::array<ShadowPlacement, 3> candidates{
      shadow.get_right_wall_intersection(pos, vector, _field->max_x(), y_front),
      shadow.get_floor_intersection(pos, vector, _field->min_z(), y_front),
      shadow.get_back_wall_intersection(pos, vector, _field->max_y(), y_front)};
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
  const engine::Vec3 walls(_field->max_x(), _field->max_y(), _field->min_z());
  const ShadowPlacement placement = shadow.choose_surface(pos, item.shadow_vector, walls);
  shadow.set_pos(placement.point);
  shadow.set_hpr(placement.hpr);
  if (placement.point.y < _field->min_y()) {
    // Out in front of the box there is no surface to fall on; the shadow does not come back.
    shadow.remove_node();
    item.shadow.reset();
    return;
  }
  const engine::Vec3 front = _front_plane->get_intersection(item.shadow_vector, placement.point);
  shadow.pulse_scale(shadow_size_ratio(pos, placement.point, front), _play_clock);
}

void Main::_move_ball_reach_marker() {
  const std::pair<engine::Vec3, engine::Vec3> paddle_area{
      engine::Vec3(_field->min_x(), _field->min_y(), _field->min_z()),
      engine::Vec3(_field->max_x(), _field->min_y(), _field->max_z())};
  _ball->reach_marker.put_marker(_ball->get_pos(), _ball->direction_vector, _ball->radius(), paddle_area);
}
