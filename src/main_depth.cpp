// The scenery and the pictures of play: camera, sky and lights; the shadow direction and the
// front plane; every frame, the ball, the paddle and the falling items drawn where the play world
// has them, with the ball's and the items' shadows and the reach marker.
#include <optional>

#include "ball.h"
#include "ball_reach_marker.h"
#include "ball_shadow.h"
#include "block_shadow.h"
#include "blue_sky.h"
#include "constants.h"
#include "effect_item.h"
#include "field.h"
#include "front_plane.h"
#include "lights.h"
#include "main.h"
#include "my_camera.h"
#include "paddle.h"
#include "shadow_surface.h"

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

engine::Vec3 Main::_get_shadow_unit_vector() const { return shadow_unit_vector(); }

std::unique_ptr<FrontPlane> Main::_get_front_plane(const Field& field,
                                                   const engine::Vec3& shadow_vector) const {
  return std::make_unique<FrontPlane>(front_plane_toward_light(field.get_pos(), shadow_vector));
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
  const BallShadowSpot spot =
      BallShadow::place(_ball->get_pos(), _ball->shadow_vector, _world.field, *_front_plane);
  shadow.set_pos(spot.placement.point);
  shadow.set_hpr(spot.placement.hpr);
  shadow.set_scale(spot.scale);
}

void Main::_move_item_shadow(EffectItem& item) {
  if (!item.shadow) return;
  const std::optional<ItemShadowSpot> spot =
      BlockShadow::place_item_shadow(item.get_pos(), item.shadow_vector, _world.field, *_front_plane);
  if (!spot) {
    // Out in front of the box there is no surface to fall on; the shadow does not come back.
    item.shadow->remove_node();
    item.shadow.reset();
    return;
  }
  BlockShadow& shadow = *item.shadow;
  shadow.set_pos(spot->placement.point);
  shadow.set_hpr(spot->placement.hpr);
  shadow.pulse_scale(spot->size_ratio, _world.play_clock);
}
