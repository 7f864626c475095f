// In the game, a click right after a ball is lost launches the next ball from the paddle, inside
// the box.
#include <gtest/gtest.h>

#include "support/play_test_support.h"

// The same in the game: the player misses on purpose, and the click that comes right after the
// frame that lost the ball launches the next one from the paddle.
TEST(BallLoss, InTheGameTheClickAfterALossLaunchesFromThePaddle) {
  WorkingFolder cwd;
  Main app(engine::WindowMode::VIRTUAL);
  AutoPlayerOptions options;
  options.lose_all_from_stage = 1;
  AutoPlayer player(app, options);
  enter_play(player);
  const int balls = app.world().balls_left();
  player.play([&](Main& m) { return m.world().balls_left() < balls; });
  ASSERT_EQ(app.world().balls_left(), balls - 1);
  ASSERT_FALSE(app.world().ball().is_moving);
  player.point_at(0.0, 0.0);
  player.press("mouse1");
  player.release("mouse1");
  if (!app.world().ball().is_moving) player.step();  // taken with the next frame's input

  const PlayWorld& world = app.world();
  ASSERT_TRUE(world.ball().is_moving);
  const FieldBox& field = world.field();
  const double r = world.ball().radius();
  const engine::Vec3 p = world.ball().pos;
  EXPECT_GE(p.x, field.min_x() + r);
  EXPECT_LE(p.x, field.max_x() - r);
  EXPECT_GE(p.z, field.min_z() + r);
  EXPECT_LE(p.z, field.max_z() - r);
  EXPECT_LT(p.y, field.min_y() + r + 0.1 + world.ball().speed / 60.0 + 1e-9);
}
