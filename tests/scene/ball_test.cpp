// The ball: its model and the failure to load it, its radius, its speed per stage and the warning
// colour.
#include "scene/ball.h"

#include <gtest/gtest.h>

#include "support/physics_fixture.h"

using namespace physics_test;

namespace {
// WHITE and ORANGE are the ambient colours the warning test expects the picture's change_color to
// set.
const engine::Vec4 WHITE(1.0, 1.0, 1.0, 1.0);
const engine::Vec4 ORANGE(1.0, 0.7, 0.0, 1.0);
}  // namespace

TEST(Ball, LoadsItsModelUnderTheSceneRoot) {
  engine::AppBase base(engine::WindowMode::NONE);
  // With no model argument the ball loads a model of its own; the test expects it enabled, named
  // "ball" and parented under base.render.
  Ball ball(base, Vec3(0.0, 0.0, -1.0));
  ASSERT_TRUE(ball.is_enabled);
  EXPECT_EQ(ball.get_name(), "ball");
  EXPECT_EQ(ball.get_parent(), base.render);
  // A BallBody made from that model box starts at speed 30, which is the stage 1 speed at
  // magnification 1 in the speed test below.
  const BallBody body{ball.model_box()};
  EXPECT_GT(body.radius(), 0.0);
  EXPECT_EQ(body.speed, 30.0);
  EXPECT_EQ(ball.shadow_vector, Vec3(0.0, 0.0, -1.0));
}

TEST(Ball, WithoutAModelStaysDetachedButKeepsShadowAndMarker) {
  engine::AppBase base(engine::WindowMode::NONE);
  // An empty NodePath as the model leaves the ball disabled and unparented, but it still builds
  // its shadow and its reach marker.
  Ball ball(base, Vec3(0.0, 0.0, -1.0), engine::NodePath());
  EXPECT_FALSE(ball.is_enabled);
  EXPECT_FALSE(ball.has_parent());
  EXPECT_EQ(ball.get_num_children(), 0u);
  EXPECT_FALSE(ball.model_box());
  // With no model box the body's radius is 0.
  EXPECT_EQ(BallBody{ball.model_box()}.radius(), 0.0);
  EXPECT_FALSE(ball.shadow.is_empty());
  EXPECT_FALSE(ball.reach_marker.is_empty());
}

TEST(Ball, RadiusIsHalfTheModelsWidthWhereverItStands) {
  PhysicsScene scene;
  // The fixture's ball box is 2 wide, so its radius is 1. Moving the ball leaves the radius
  // unchanged, so the radius comes from the model box, not from world bounds.
  EXPECT_EQ(scene.ball.radius(), 1.0);
  scene.ball.pos = Vec3(7.25, -3.0, 11.5);
  EXPECT_EQ(scene.ball.radius(), 1.0);
  // A box from -1.5 to 1.5 is 3 wide, which gives radius 1.5.
  scene.ball.model = engine::Bounds{Vec3(-1.5), Vec3(1.5)};
  EXPECT_EQ(scene.ball.radius(), 1.5);
}

TEST(Ball, SpeedPerStageAndMagnification) {
  PhysicsScene scene;
  struct Case {
    int stage;
    double magnification;
    double speed;
  };
  // Every case fits speed = (30 + 1.5 × (stage − 1)) × magnification. Stage 10 gives 30 + 13.5 =
  // 43.5, and stage 20 at ×1.8 gives 58.5 × 1.8 = 105.3.
  const Case cases[] = {{1, 1.0, 30.0}, {2, 1.0, 31.5}, {10, 1.0, 43.5}, {20, 1.0, 58.5},
                        {1, 1.8, 54.0}, {1, 0.7, 21.0}, {20, 1.8, 105.3}};
  for (const Case& c : cases) {
    scene.ball.direction_vector = Vec3(1.0, 2.0, 3.0);
    scene.ball.change_speed(c.stage, c.magnification);
    EXPECT_NEAR(scene.ball.speed, c.speed, 1e-12) << c.stage << " x" << c.magnification;
    EXPECT_EQ(scene.ball.direction_vector, Vec3(1.0, 2.0, 3.0));  // the caller scales a moving ball
  }
}

TEST(Ball, TurnsOrangeWithinPointSixSecondsOfThePaddlesPlane) {
  PhysicsScene scene;
  engine::AppBase base(engine::WindowMode::NONE);
  // PhysicsScene's ball is only a body, so the colour is checked on a separate picture built from
  // BALL_BOX.
  Ball picture(base, Vec3(0.0, 0.0, -1.0), make_box(BALL_BOX.min, BALL_BOX.max, "ball_model"));
  const double front = scene.field.min_y();
  // At 30 units per second, 0.6 s covers 18 units, so the warning band is distances in [0, 18).
  const double speed = 30.0;  // band: 0 <= y - front < 18
  struct Case {
    bool moving;
    double distance;
    engine::Vec4 color;
  };
  // The edges fall like this: 17.99 is inside, 18.0 is outside because the upper bound is
  // exclusive, and -0.01 is outside because the band starts at the face.
  const Case cases[] = {
      {true, 0.0, ORANGE}, {true, 17.99, ORANGE},
      {true, 18.0, WHITE}, {true, -0.01, WHITE},  // in front of the face
      {true, 40.0, WHITE}, {false, 5.0, WHITE},   // held: white wherever it is
  };
  for (const Case& c : cases) {
    scene.ball.speed = speed;
    scene.ball.is_moving = c.moving;
    scene.ball.pos = Vec3(0.0, front + c.distance, 0.0);
    EXPECT_EQ(scene.ball.is_near_front(front), c.color == ORANGE) << c.moving << " " << c.distance;
    // change_color is given the body, so is_warning is set from is_near_front before the picture
    // is asked to recolour.
    scene.ball.is_warning = scene.ball.is_near_front(front);
    picture.change_color(scene.ball);
    EXPECT_EQ(picture.material().ambient, c.color) << c.moving << " " << c.distance;
  }
}
