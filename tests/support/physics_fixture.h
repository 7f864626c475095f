// A small world for the rule tests: the bodies of play (field box, ball, paddle, blocks, items)
// built from boxes with the sizes of the game's models and the events they tell, and box meshes
// for the tests of the pictures.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/geom.h"
#include "engine/node.h"
#include "play/ball_motion.h"
#include "play/play_bodies.h"

namespace physics_test {

using engine::Vec3;

// A closed box mesh spanning min..max in its node's coordinates, standing in for a loaded model.
inline engine::NodePath make_box(const Vec3& min, const Vec3& max, const std::string& name = "box") {
  auto geom = std::make_shared<engine::Geom>();
  for (int i = 0; i < 8; ++i) {
    engine::Vertex v{};
    v.px = static_cast<float>((i & 1) ? max.x : min.x);
    v.py = static_cast<float>((i & 2) ? max.y : min.y);
    v.pz = static_cast<float>((i & 4) ? max.z : min.z);
    v.r = v.g = v.b = v.a = 1.0f;
    geom->vertices.push_back(v);
  }
  const uint32_t quads[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& q : quads) {
    for (uint32_t i : {q[0], q[1], q[2], q[0], q[2], q[3]}) geom->indices.push_back(i);
  }
  geom->compute_bounds();
  engine::NodePath node(name);
  node.set_geom(geom);
  return node;
}

// The extents of the game's own models: the field at the origin, the rest around their centres
// (the paddle's face toward the field at its origin, its body in front of it).
inline const Vec3 FIELD_MIN(-18.0, -24.0, -18.0), FIELD_MAX(18.0, 34.0, 18.0);
inline const Vec3 BLOCK_HALF(2.0, 1.5, 1.5);
inline const engine::Bounds FIELD_BOX{FIELD_MIN, FIELD_MAX};
inline const engine::Bounds BALL_BOX{Vec3(-1.0), Vec3(1.0)};
inline const engine::Bounds PADDLE_BOX{Vec3(-4.0, -1.0, -3.0), Vec3(4.0, 0.0, 3.0)};
inline const engine::Bounds BLOCK_BOX{-BLOCK_HALF, BLOCK_HALF};

// How many events of a type a frame told.
inline int count(const PlayEvents& events, PlayEventType type) {
  int n = 0;
  for (const PlayEvent& e : events) n += e.type == type ? 1 : 0;
  return n;
}

inline const char* event_name(PlayEventType type) {
  switch (type) {
    case PlayEventType::WALL_HIT:
      return "WALL_HIT";
    case PlayEventType::PADDLE_HIT:
      return "PADDLE_HIT";
    case PlayEventType::BLOCK_HIT:
      return "BLOCK_HIT";
    case PlayEventType::BLOCK_BROKEN:
      return "BLOCK_BROKEN";
    case PlayEventType::ITEM_RELEASED:
      return "ITEM_RELEASED";
    case PlayEventType::ITEM_CAUGHT:
      return "ITEM_CAUGHT";
    case PlayEventType::ITEM_DISCARDED:
      return "ITEM_DISCARDED";
    case PlayEventType::BALL_LOST:
      return "BALL_LOST";
    case PlayEventType::STAGE_CLEARED:
      return "STAGE_CLEARED";
    case PlayEventType::GAME_OVER:
      return "GAME_OVER";
    case PlayEventType::LAUNCHED:
      return "LAUNCHED";
    case PlayEventType::PAUSED:
      return "PAUSED";
    case PlayEventType::RESUMED:
      return "RESUMED";
  }
  return "?";
}

// The events in order, as "WALL_HIT BLOCK_BROKEN#2": a failed comparison reads as it happened.
inline std::string describe(const PlayEvents& events) {
  std::string text;
  for (const PlayEvent& e : events) {
    if (!text.empty()) text += ' ';
    text += event_name(e.type);
    if (e.index >= 0) text += '#' + std::to_string(e.index);
  }
  return text;
}

// Ball (radius 1) at the origin, field, paddle (8 wide, 6 high, 1 thick, its face at the field's
// front face) and blocks as the play world builds them.
struct PhysicsScene {
  FieldBox field{FIELD_BOX};
  BallBody ball{BALL_BOX};
  PaddleBody paddle{PADDLE_BOX, Vec3(0.0, FIELD_MIN.y, 0.0)};
  std::vector<BlockBody> blocks;
  std::vector<ItemBody> items;
  PlayEvents events;

  // The world's own list reserves as much: a frame tells only a few events.
  PhysicsScene() { events.reserve(16); }

  // Returns the block's index in `blocks`.
  size_t add_block(const Vec3& pos, int durability = 1, int layer = 0) {
    BlockBody block;
    block.model = BLOCK_BOX;
    block.pos = pos;
    block.durability = durability;
    block.layer = layer;
    blocks.push_back(block);
    return blocks.size() - 1;
  }

  void launch(const Vec3& pos, const Vec3& velocity) {
    ball.pos = pos;
    ball.direction_vector = velocity;
    ball.speed = glm::length(velocity);
    ball.is_moving = true;
  }

  BallWorld world() { return BallWorld{ball, field, paddle, blocks, items, events}; }
};

}  // namespace physics_test
