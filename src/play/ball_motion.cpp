// The steps of one frame of ball motion.
#include "play/ball_motion.h"

#include <glm/geometric.hpp>

NextBallPosition get_next_ball_position(BallWorld& world, const engine::Vec3& delta) {
  BallBody& ball = world.ball;
  ball.delta = delta;
  const engine::Vec3 position = ball.pos;
  NextBallPosition next{position + delta, false};
  // A ball at or in front of the raw front face flies on untested until it counts as lost.
  if (!(position.y > world.field.min_y())) return next;

  next.was_tested = true;
  // The field answers for the walls and the paddle; blocks are asked only when it reports no
  // contact, so a frame that bounces off a wall or the paddle never hits a block.
  if (auto hit = world.field.get_collision_and_reflection(ball, world.paddle, next.position, world.events)) {
    ball.direction_vector = hit->velocity;
    next.position = hit->point + hit->velocity * 0.01;
  } else {
    next.position = resolve_ball_block_collision(world, next.position);
  }
  return next;
}

engine::Vec3 resolve_ball_block_collision(BallWorld& world, const engine::Vec3& next_pos) {
  BallBody& ball = world.ball;
  const SphereSweep sweep = ball.sweep();
  const engine::Vec3& position = sweep.position;

  // The block count serves as the no-winner mark, since no valid index can equal it.
  const size_t none = world.blocks.size();
  size_t winner = none;
  Reflection winning_hit;
  double winning_distance = 0.0;
  for (size_t i = 0; i < world.blocks.size(); ++i) {
    const BlockBody& block = world.blocks[i];
    if (block.is_broken || !(glm::length(block.pos - position) < LENGTH)) continue;
    const auto hit = block.get_collision_and_reflection(sweep, next_pos);
    if (!hit) continue;
    // The first in list order keeps equal distances.
    const double distance = glm::length(hit->point - position);
    // The winner == none test lets the first hit in whatever its distance; every later hit must be
    // strictly nearer to replace it.
    if (winner == none || distance < winning_distance) {
      winner = i;
      winning_hit = *hit;
      winning_distance = distance;
    }
  }
  if (winner == none) return next_pos;

  ball.direction_vector = winning_hit.velocity;
  const engine::Vec3 next = winning_hit.point + winning_hit.velocity * 0.01;
  // Only the winning block is told, after the ball's direction has already changed; winner is its
  // index in world.blocks.
  world.blocks[winner].on_ball_hit(static_cast<int>(winner), winning_hit.point, winning_hit.velocity,
                                   world.field.front_face(), world.paddle.pos, world.paddle.half_width(),
                                   world.items, world.events);
  return next;
}

bool is_ball_lost(const FieldBox& field, double radius, const engine::Vec3& pos) {
  // Without a box the ball is never lost.
  if (!field.box) return false;
  const engine::Bounds& box = *field.box;
  const double r = radius;
  // With box.min.y = 0 and radius 0.5 the ball counts as lost only once y < -10.5, while at the
  // back wall the radius alone is allowed.
  return pos.y < box.min.y - r - 10.0 || pos.y > box.max.y + r || pos.x < box.min.x - r - 4.0 ||
         pos.x > box.max.x + r + 4.0 || pos.z < box.min.z - r - 4.0 || pos.z > box.max.z + r + 4.0;
}
