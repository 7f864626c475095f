// One frame of the flying ball through the field and the stage's blocks: walls and the paddle
// answer first, otherwise the nearest block within reach; at most one block is hit per frame.
// The play world's ball motion is built from these steps.
#pragma once

#include <vector>

#include "engine/math_types.h"
#include "play/play_bodies.h"

// Blocks whose centre lies at least this far from the ball are not asked this frame.
inline constexpr double LENGTH = 5.0;

// What one frame of ball motion works on.
struct BallWorld {
  BallBody& ball;
  const FieldBox& field;
  const PaddleBody& paddle;
  std::vector<BlockBody>& blocks;
  std::vector<ItemBody>& items;
  PlayEvents& events;
};

struct NextBallPosition {
  engine::Vec3 position;
  // False when the ball was already at or in front of the front face and nothing was asked.
  bool was_tested = false;
};

// Stores delta in the ball and finds where the ball ends this frame. After a hit the ball takes
// the new velocity and ends 0.01 s of travel past the contact, whatever the frame time; the rest
// of the frame's displacement is dropped.
NextBallPosition get_next_ball_position(BallWorld& world, const engine::Vec3& delta);

// Picks the standing block hit nearest the ball and tells it.
engine::Vec3 resolve_ball_block_collision(BallWorld& world, const engine::Vec3& next_pos);

// Past the front face by 10 units, past the side walls, floor or ceiling by 4, or past the back
// wall at all (margins beyond the ball's radius).
bool is_ball_lost(const FieldBox& field, double radius, const engine::Vec3& pos);
