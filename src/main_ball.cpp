// Ball motion of the application: one frame of the flying ball, or the held ball riding in
// front of the paddle's centre until launch.
#include "ball.h"
#include "ball_motion.h"
#include "block.h"
#include "field.h"
#include "main.h"
#include "paddle.h"

void Main::_move_ball(double dt) {
  Ball& ball = *_ball;
  if (ball.is_moving) {
    const engine::Vec3 delta = ball.direction_vector * dt;
    const engine::Vec3 next = _get_next_ball_position(delta);
    ball.set_pos(next);
    ball.change_color(_field->min_y());
    _move_ball_shadow();
    if (is_ball_lost(*_field, ball.radius(), next)) _on_ball_loss();
  } else {
    ball.set_pos(_paddle->get_pos() + engine::Vec3(0.0, ball.radius() + 0.1, 0.0));
    _move_ball_shadow();
  }
}

engine::Vec3 Main::_get_next_ball_position(const engine::Vec3& delta) {
  BallWorld world{*_ball, *_field, *_paddle, _blocks, _sounds};
  const NextBallPosition next = get_next_ball_position(world, delta);
  // The ball has not moved yet: the marker reads where it was and the velocity after any bounce.
  if (next.was_tested) _move_ball_reach_marker();
  return next.position;
}

engine::Vec3 Main::_resolve_ball_block_collision(const engine::Vec3& next_pos) {
  BallWorld world{*_ball, *_field, *_paddle, _blocks, _sounds};
  return resolve_ball_block_collision(world, next_pos);
}
