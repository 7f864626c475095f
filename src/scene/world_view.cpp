// The pictures of play following the world: set up with a stage, moved every frame, changed by
// the frame's events.
#include "scene/world_view.h"

#include <optional>
#include <string>

#include "scene/ball.h"
#include "scene/ball_reach_marker.h"
#include "scene/ball_shadow.h"
#include "scene/block.h"
#include "scene/block_shadow.h"
#include "scene/effect_item.h"
#include "scene/field.h"
#include "scene/front_plane.h"
#include "scene/paddle.h"
#include "scene/shadow_surface.h"

WorldView::WorldView(engine::AppBase& app) : _app(app), _shadow_vector(shadow_unit_vector()) {
  _ball = std::make_unique<Ball>(app, _shadow_vector);
  _field = std::make_unique<Field>(app);
  _front_plane = std::make_unique<FrontPlane>(front_plane_toward_light(_field->get_pos(), _shadow_vector));
  const std::optional<engine::Bounds> field_box = _field->box();
  _paddle = std::make_unique<Paddle>(app, field_box ? field_box->min.y : 0.0);
}

WorldView::~WorldView() {
  // Blocks and items hold nodes of the scene; drop them before the box and the ball go.
  _block_nodes.clear();
  _item_nodes.clear();
}

void WorldView::show_stage(const PlayWorld& world) {
  clear_stage();
  // All a block's shadow needs of the field: the right wall's x, the back wall's y, the floor's z.
  const FieldBox& field = world.field();
  const engine::Vec3 walls(field.max_x(), field.max_y(), field.min_z());
  for (const BlockBody& body : world.blocks()) {
    auto block = std::make_unique<Block>(_app, std::to_string(body.layer), body.durability);
    block->set_pos(body.pos);
    block->put_shadow(_app, _shadow_vector, walls, _front_plane->get_intersection(_shadow_vector, body.pos));
    _block_nodes.push_back(std::move(block));
  }
  for (const ItemBody& body : world.items()) {
    auto item = std::make_unique<EffectItem>(_app, body.type, body.index);
    item->set_pos(body.pos);
    item->shadow_vector = _shadow_vector;
    _item_nodes.push_back(std::move(item));
  }
  follow(world);
}

void WorldView::follow(const PlayWorld& world) {
  const BallBody& ball = world.ball();
  _paddle->follow(world.paddle());
  _ball->set_pos(ball.pos);
  _ball->change_color(ball);
  _move_ball_shadow(world);
  if (const auto& from = world.tested_from()) {
    // Read from where the ball stood when it was tested, with its velocity after any bounce.
    _ball->reach_marker.put_marker(*from, ball.direction_vector, ball.radius(), world.field().front_face());
  }
  const std::vector<ItemBody>& items = world.items();
  for (size_t i = 0; i < _item_nodes.size() && i < items.size(); ++i) {
    const ItemBody& body = items[i];
    if (body.is_removed || !body.is_moving) continue;
    EffectItem& item = *_item_nodes[i];
    // Shown, with its shadow, from the frame of its release on: the shadow is placed at once, not
    // left where it was made until the next frame.
    item.move_start();
    item.follow(body);
    item.flash_color(body, world.field().min_y(), world.play_clock());
    _move_item_shadow(item, world);
  }
}

void WorldView::show_events(const PlayEvents& events) {
  for (const PlayEvent& event : events) {
    const auto at = static_cast<size_t>(event.index);
    switch (event.type) {
      case PlayEventType::BLOCK_HIT:
        _block_nodes[at]->show_durability(event.durability);
        break;
      case PlayEventType::BLOCK_BROKEN:
        _block_nodes[at]->remove_node();
        break;
      case PlayEventType::ITEM_CAUGHT:
      case PlayEventType::ITEM_DISCARDED:
        _item_nodes[at]->remove_node();
        break;
      case PlayEventType::BALL_LOST:
      case PlayEventType::STAGE_CLEARED:
        _ball->reach_marker.stash();
        break;
      default:
        break;
    }
  }
}

void WorldView::show_settings(const PlaySettings& settings) {
  _paddle->set_color(settings.paddle_color);
  _paddle->set_transparency(settings.paddle_transparency);
}

void WorldView::remove_items() {
  for (auto& item : _item_nodes) item->remove_node();
}

void WorldView::clear_stage() {
  _ball->reach_marker.stash();
  for (auto& block : _block_nodes) block->remove_node();
  for (auto& item : _item_nodes) item->remove_node();
  _block_nodes.clear();
  _item_nodes.clear();
}

void WorldView::_move_ball_shadow(const PlayWorld& world) {
  BallShadow& shadow = _ball->shadow;
  const BallShadowSpot spot =
      BallShadow::place(_ball->get_pos(), _ball->shadow_vector, world.field(), *_front_plane);
  shadow.set_pos(spot.placement.point);
  shadow.set_hpr(spot.placement.hpr);
  shadow.set_scale(spot.scale);
}

void WorldView::_move_item_shadow(EffectItem& item, const PlayWorld& world) {
  if (!item.shadow) return;
  const std::optional<ItemShadowSpot> spot =
      BlockShadow::place_item_shadow(item.get_pos(), item.shadow_vector, world.field(), *_front_plane);
  if (!spot) {
    // Out in front of the box there is no surface to fall on; the shadow does not come back.
    item.shadow->remove_node();
    item.shadow.reset();
    return;
  }
  BlockShadow& shadow = *item.shadow;
  shadow.set_pos(spot->placement.point);
  shadow.set_hpr(spot->placement.hpr);
  shadow.pulse_scale(spot->size_ratio, world.play_clock());
}
