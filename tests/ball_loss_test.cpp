// A click right after a ball is lost launches the next ball from the paddle, inside the box.
#include <gtest/gtest.h>

#include "ball.h"
#include "field.h"
#include "main.h"
#include "paddle.h"

TEST(BallLoss, NextBallWaitsOnThePaddleAtOnce) {
  Main app(engine::WindowMode::Virtual);
  app.clock.set_fixed_frame_time(1.0 / 60.0);
  app.set_virtual_pointer(engine::Vec2(0.0, 0.0), true);
  app.step();  // the title
  app._configure_game();
  app._current_scene = app._next_scene = GameScene::GAME_PLAY;

  const Field& field = *app._field;
  Paddle& paddle = *app._paddle;
  Ball& ball = *app._ball;
  // In flight the paddle may reach past the walls; the ball is lost far out in front.
  ball.is_moving = true;
  paddle.set_pos(field.max_x() + paddle.half_width(), field.min_y(), field.max_z() + paddle.half_width());
  ball.set_pos(field.min_x() - 3.0, field.min_y() - 20.0, 0.0);
  app._on_ball_loss();
  app._launch_ball();  // the click comes before the next frame

  ASSERT_TRUE(ball.is_moving);
  const engine::Vec3 p = ball.get_pos();
  const double r = ball.radius();
  EXPECT_GE(p.x, field.min_x() + r);
  EXPECT_LE(p.x, field.max_x() - r);
  EXPECT_GE(p.z, field.min_z() + r);
  EXPECT_LE(p.z, field.max_z() - r);
  EXPECT_NEAR(p.y, paddle.get_y() + r + 0.1, 1e-9);
}
