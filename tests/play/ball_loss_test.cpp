// A click right after a ball is lost launches the next ball from the paddle, inside the box.
#include <gtest/gtest.h>

#include "support/play_world_fixture.h"

TEST(BallLoss, NextBallWaitsOnThePaddleAtOnce) {
  PlayWorld world = stage_world(1);
  const FieldBox& field = world.field();
  ASSERT_TRUE(launch(world));
  // In flight the paddle may reach past the walls; the ball is lost far out in front.
  const double hw = world.paddle().half_width();
  world.place_paddle(engine::Vec3(field.max_x() + hw, field.min_y(), field.max_z() + hw));
  world.place_ball(engine::Vec3(field.min_x() - 3.0, field.min_y() - 20.0, 0.0),
                   world.ball().direction_vector);
  ASSERT_EQ(count_events(world.step({.dt = 1.0 / 60.0}), PlayEventType::BALL_LOST), 1);
  ASSERT_TRUE(launch(world));  // the click comes before the next frame

  ASSERT_TRUE(world.ball().is_moving);
  const engine::Vec3 p = world.ball().pos;
  const double r = world.ball().radius();
  EXPECT_GE(p.x, field.min_x() + r);
  EXPECT_LE(p.x, field.max_x() - r);
  EXPECT_GE(p.z, field.min_z() + r);
  EXPECT_LE(p.z, field.max_z() - r);
  EXPECT_NEAR(p.y, world.paddle().pos.y + r + 0.1, 1e-9);
}
