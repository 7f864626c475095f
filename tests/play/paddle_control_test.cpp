// Where the pointer may move the paddle: clamped to the field's front face, by whether the ball
// flies.
#include "play/paddle_control.h"

#include <gtest/gtest.h>

#include "support/physics_fixture.h"

using namespace physics_test;

TEST(PaddleControl, ClampedInsideTheWallsWhileHeldAndPastThemInFlight) {
  PhysicsScene scene;
  const double hw = scene.paddle.half_width();
  const double r = scene.ball.radius();
  struct Case {
    Vec3 wanted;
    bool ball_moving;
    Vec3 result;
  };
  const Case cases[] = {
      {Vec3(-30.0, -24.0, 0.0), false, Vec3(-17.0, -24.0, 0.0)},
      {Vec3(-30.0, -24.0, 0.0), true, Vec3(-22.0, -24.0, 0.0)},
      {Vec3(30.0, -24.0, 30.0), false, Vec3(17.0, -24.0, 17.0)},
      {Vec3(30.0, -24.0, -30.0), true, Vec3(22.0, -24.0, -22.0)},   // the half width bounds z too
      {Vec3(-17.0, -24.0, 17.0), false, Vec3(-17.0, -24.0, 17.0)},  // on a bound: unchanged
      {Vec3(5.5, -24.0, -3.25), true, Vec3(5.5, -24.0, -3.25)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restrict_paddle_movement(c.wanted, scene.field, hw, r, c.ball_moving), c.result)
        << c.wanted.x << " " << c.wanted.z << " " << c.ball_moving;
  }
}
