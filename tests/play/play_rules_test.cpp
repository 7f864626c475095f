// Launch, pause, a lost ball and the order of the end-of-frame tests, on the play world.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "play/block_placer.h"
#include "play/constants.h"
#include "support/play_world_fixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(Launch, LeavesForwardRightAndUpAtTheStagesSpeed) {
  PlayWorld world = stage_world(1);
  EXPECT_TRUE(launch(world));
  EXPECT_TRUE(world.ball().is_moving);
  EXPECT_NEAR(world.ball().direction_vector.x, 10.42, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.y, 25.79, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.z, 11.24, 0.005);
  EXPECT_TRUE(world.is_timing());
  // A second click while it flies changes nothing.
  world.place_ball(world.ball().pos, Vec3(1, 2, 3));
  EXPECT_FALSE(launch(world));
  EXPECT_EQ(world.ball().direction_vector, Vec3(1, 2, 3));

  world = stage_world(20);
  launch(world);
  EXPECT_NEAR(world.ball().direction_vector.x, 20.32, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.y, 50.29, 0.005);
  EXPECT_NEAR(world.ball().direction_vector.z, 21.91, 0.005);
}

TEST(Pause, FreezesTheStopwatchOnlyWhileTheBallFlies) {
  PlayWorld world = stage_world(1);
  // Held ball: pausing and resuming does not start the stopwatch; no launch while paused.
  pause_or_resume(world);
  EXPECT_TRUE(world.is_paused());
  EXPECT_FALSE(launch(world));
  EXPECT_FALSE(world.ball().is_moving);
  pause_or_resume(world);
  EXPECT_FALSE(world.is_timing());

  // The stopwatch runs on the play clock: two frames of a quarter second.
  ASSERT_TRUE(launch(world));
  world.step({.dt = 0.25});
  world.step({.dt = 0.25});
  pause_or_resume(world);
  EXPECT_DOUBLE_EQ(world.stage_time(), 0.5);
  // Paused: a step does nothing at all, and the clock stands.
  const uint64_t before = world.hash();
  const Vec3 ball = world.ball().pos;
  EXPECT_TRUE(world.step({.dt = 0.25}).empty());
  world.step({.dt = 0.25, .has_pointer = true, .pointer = Vec2(0.5, 0.5)});
  EXPECT_EQ(world.ball().pos, ball);
  EXPECT_EQ(world.hash(), before);
  EXPECT_DOUBLE_EQ(world.stage_time(), 0.5);
  pause_or_resume(world);
  world.step({.dt = 0.25});
  EXPECT_DOUBLE_EQ(world.stage_time(), 0.75);
}

TEST(PlayEnd, LosingTheLastBallInTheFrameThatClearsTheStageIsGameOver) {
  PlayWorld world = stage_world(1);
  // Every block is broken, and the ball is about to leave far in front of the paddle.
  break_all_blocks(world);
  world.set_balls_left(0);
  ASSERT_TRUE(launch(world));
  const Vec3 leaving(0.0, world.field().min_y() - world.ball().radius() - 9.9, 0.0);
  world.place_ball(leaving, Vec3(0.0, -30.0, 0.0));
  EXPECT_EQ(world.step({.dt = 0.1}), (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = -1},
                                                 {.type = PlayEventType::GAME_OVER}}));
  EXPECT_EQ(world.balls_left(), -1);
  EXPECT_TRUE(world.is_lost());

  // With a ball in reserve the same frame clears the stage instead.
  world = stage_world(1);
  break_all_blocks(world);
  world.set_balls_left(1);
  ASSERT_TRUE(launch(world));
  world.place_ball(leaving, Vec3(0.0, -30.0, 0.0));
  EXPECT_EQ(world.step({.dt = 0.1}), (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = 0},
                                                 {.type = PlayEventType::STAGE_CLEARED}}));
  EXPECT_FALSE(world.is_timing());

  // A cleared stage with the ball still flying stops the stopwatch too.
  world = stage_world(1);
  break_all_blocks(world);
  ASSERT_TRUE(launch(world));
  EXPECT_EQ(world.step({.dt = 0.1}), (PlayEvents{{PlayEventType::STAGE_CLEARED}}));
  EXPECT_TRUE(world.ball().is_moving);
  EXPECT_FALSE(world.is_timing());
}

TEST(BallLossRule, ClearsEffectsAndRestoresTheStagesPaddleAndSpeed) {
  PlayWorld world(game_models());
  world.set_up_stage({.stage = 3,
                      .balls_left = 2,
                      .paddle_effect = PaddleEffect::EXPANDING,
                      .speed_effect = SpeedEffect::ACCELERATING,
                      .seed = 1});
  EXPECT_NEAR(world.paddle().scale.x, 0.97 * 1.3, 1e-12);
  EXPECT_NEAR(world.ball().speed, 33.0 * 1.8, 1e-12);
  ASSERT_TRUE(launch(world));
  world.place_ball(Vec3(0.0, world.field().min_y() - world.ball().radius() - 10.5, 0.0),
                   Vec3(0.0, -1.0, 0.0));
  EXPECT_EQ(world.step({.dt = 0.01}), (PlayEvents{{.type = PlayEventType::BALL_LOST, .balls_left = 1}}));
  EXPECT_EQ(world.balls_left(), 1);
  EXPECT_EQ(world.paddle_effect(), PaddleEffect::NONE);
  EXPECT_EQ(world.speed_effect(), SpeedEffect::NONE);
  EXPECT_NEAR(world.paddle().scale.x, 0.97, 1e-12);
  EXPECT_NEAR(world.ball().speed, 33.0, 1e-12);
  EXPECT_FALSE(world.ball().is_moving);
  EXPECT_FALSE(world.is_timing());
}

}  // namespace
