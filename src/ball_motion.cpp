// The steps of one frame of ball motion.
#include "ball_motion.h"

#include "ball.h"
#include "block.h"
#include "field.h"
#include "paddle.h"

NextBallPosition get_next_ball_position(BallWorld& world, const engine::Vec3& delta) {
  Ball& ball = world.ball;
  // The delta is stored before any test, because the block tests read it back through
  // ball.sweep().
  ball.delta = delta;
  const engine::Vec3 position = ball.get_pos();
  NextBallPosition next{position + delta, false};
  // A ball at or in front of the raw front face flies on untested until it counts as lost.
  if (!(position.y > world.field.min_y())) return next;

  next.was_tested = true;
  // A hit on the field or the paddle takes precedence. Blocks are tested only when the field
  // reports no hit.
  if (auto hit = world.field.get_collision_and_reflection(ball, world.paddle, next.position, world.sounds)) {
    ball.direction_vector = hit->velocity;
    // The ball restarts 0.01 of its new per-second velocity beyond the contact point, away from
    // the surface it just met.
    next.position = hit->point + hit->velocity * 0.01;
  } else {
    next.position = resolve_ball_block_collision(world, next.position);
  }
  return next;
}

engine::Vec3 resolve_ball_block_collision(BallWorld& world, const engine::Vec3& next_pos) {
  Ball& ball = world.ball;
  const SphereSweep sweep = ball.sweep();
  const engine::Vec3& position = sweep.position;

  // A winner equal to the list size means no block has been hit yet.
  size_t winner = world.blocks.size();
  Reflection winning_hit;
  double winning_distance = 0.0;
  for (size_t i = 0; i < world.blocks.size(); ++i) {
    const Block& block = *world.blocks[i];
    // Blocks whose centre is LENGTH or more from the ball are skipped without a collision test.
    if (block.is_empty() || !(glm::length(block.get_pos() - position) < LENGTH)) continue;
    const auto hit = block.get_collision_and_reflection(sweep, next_pos);
    if (!hit) continue;
    // The first in list order keeps equal distances.
    const double distance = glm::length(hit->point - position);
    if (winner == world.blocks.size() || distance < winning_distance) {
      winner = i;
      winning_hit = *hit;
      winning_distance = distance;
    }
  }
  if (winner == world.blocks.size()) return next_pos;

  ball.direction_vector = winning_hit.velocity;
  const engine::Vec3 next = winning_hit.point + winning_hit.velocity * 0.01;

  const auto box = world.field.get_tight_bounds();
  // When the field has no bounds, a default-constructed Bounds is used for the front-face corners.
  const engine::Bounds b = box ? *box : engine::Bounds{};
  const std::pair<engine::Vec3, engine::Vec3> paddle_plane{engine::Vec3(b.min.x, b.min.y, b.min.z),
                                                           engine::Vec3(b.max.x, b.min.y, b.max.z)};
  Block& block = *world.blocks[winner];
  block.on_ball_hit(winning_hit.point, winning_hit.velocity, paddle_plane, world.paddle.get_pos(),
                    world.paddle.half_width(), world.sounds);
  // The index is safe to erase here because the loop is over. Only a block that on_ball_hit has
  // just emptied leaves the list.
  if (block.is_empty()) world.blocks.erase(world.blocks.begin() + static_cast<std::ptrdiff_t>(winner));
  return next;
}

bool is_ball_lost(const Field& field, double radius, const engine::Vec3& pos) {
  const auto box = field.get_tight_bounds();
  // A field without bounds never counts the ball as lost.
  if (!box) return false;
  const double r = radius;
  // The margins are 10 units in front of the field, r behind it, and 4 on the sides and above and
  // below. Example: with a field min y of 0 and radius 1, the ball is lost once y < -11.
  return pos.y < box->min.y - r - 10.0 || pos.y > box->max.y + r || pos.x < box->min.x - r - 4.0 ||
         pos.x > box->max.x + r + 4.0 || pos.z < box->min.z - r - 4.0 || pos.z > box->max.z + r + 4.0;
}
