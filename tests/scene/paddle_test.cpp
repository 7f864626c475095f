// The paddle: its model, colour and transparency, its size per stage, and how it returns the ball.
#include "scene/paddle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "play/helper.h"
#include "support/physics_fixture.h"

using namespace physics_test;

namespace {
void expect_vec_near(const Vec3& got, const Vec3& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}
}  // namespace

TEST(Paddle, LoadsItsModelAndStandsAtTheGivenDepth) {
  engine::AppBase base(engine::WindowMode::NONE);
  Paddle paddle(base, -24.0);
  ASSERT_TRUE(paddle.is_enabled);
  EXPECT_EQ(paddle.get_name(), "paddle");
  EXPECT_EQ(paddle.get_parent(), base.render);
  EXPECT_EQ(paddle.get_pos(), Vec3(0.0, -24.0, 0.0));
  // Its face toward the field is flush with the given depth; the body lies in front of it. The
  // play world's paddle, standing where the picture stands, measures the same.
  const auto drawn = paddle.get_tight_bounds();
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->max.y, -24.0);
  const PaddleBody body{paddle.model_box(), paddle.get_pos()};
  ASSERT_TRUE(body.bounds());
  EXPECT_EQ(body.bounds()->max.y, -24.0);
  EXPECT_EQ(body.bounds()->min.y, drawn->min.y);
  EXPECT_GT(body.thickness(), 0.0);
  EXPECT_TRUE(paddle.model().has_transparency());
  EXPECT_NEAR(paddle.model().get_alpha_scale(), 0.3, 1e-12);
  EXPECT_EQ(paddle.material().diffuse, engine::Vec4(1.0, 0.2, 0.0, 1.0));
}

TEST(Paddle, WithoutAModelStaysDetachedAndDisabled) {
  engine::AppBase base(engine::WindowMode::NONE);
  Paddle paddle(base, -24.0, engine::NodePath());
  EXPECT_FALSE(paddle.is_enabled);
  EXPECT_FALSE(paddle.has_parent());
  EXPECT_EQ(paddle.get_num_children(), 0u);
  EXPECT_FALSE(paddle.model_box());
  paddle.set_color(5);  // harmless without a model
  paddle.set_transparency(0.5);
  // A body without a model has no size and never meets the ball.
  PhysicsScene scene;
  scene.paddle.model = paddle.model_box();
  EXPECT_EQ(scene.paddle.half_width(), 0.0);
  EXPECT_EQ(scene.paddle.thickness(), 0.0);
  scene.ball.pos = Vec3(0.0, -22.5, 0.0);
  scene.ball.direction_vector = Vec3(0.0, -30.0, 0.0);
  scene.ball.delta = Vec3(0.0, -1.0, 0.0);
  EXPECT_FALSE(scene.paddle.get_collision_and_reflection(scene.ball, Vec3(0.0, -23.5, 0.0), false));
}

TEST(Paddle, ColourRunsFromRedToBlue) {
  engine::AppBase base(engine::WindowMode::NONE);
  Paddle paddle(base, -24.0, make_box(PADDLE_BOX.min, PADDLE_BOX.max, "paddle_model"));
  struct Case {
    int value;
    engine::Vec4 diffuse, ambient;
  };
  const Case cases[] = {
      {0, {1.0, 0.2, 0.0, 1.0}, {1.0, 0.0, 0.0, 1.0}},
      {5, {0.5, 0.2, 0.5, 1.0}, {0.5, 0.0, 0.5, 1.0}},
      {10, {0.0, 0.2, 1.0, 1.0}, {0.0, 0.0, 1.0, 1.0}},
  };
  for (const Case& c : cases) {
    paddle.set_color(c.value);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(paddle.material().diffuse[i], c.diffuse[i], 1e-12) << c.value;
      EXPECT_NEAR(paddle.material().ambient[i], c.ambient[i], 1e-12) << c.value;
    }
  }
  paddle.set_transparency(0.7);
  EXPECT_NEAR(paddle.model().get_alpha_scale(), 0.7, 1e-12);
}

TEST(Paddle, ShrinksByStageInWidthAndHeightOnly) {
  PhysicsScene scene;
  const double thickness = scene.paddle.thickness();
  engine::AppBase base(engine::WindowMode::NONE);
  Paddle picture(base, -24.0, make_box(PADDLE_BOX.min, PADDLE_BOX.max, "paddle_model"));
  struct Case {
    int stage;
    double magnification;
    double scale;
  };
  const Case cases[] = {{1, 1.0, 1.0},    {2, 1.0, 0.985},   {10, 1.0, 0.865},
                        {20, 1.0, 0.715}, {20, 1.3, 0.9295}, {20, 0.6, 0.429}};
  for (const Case& c : cases) {
    scene.paddle.change_scale(c.stage, c.magnification);
    EXPECT_NEAR(scene.paddle.scale.x, c.scale, 1e-12);
    EXPECT_NEAR(scene.paddle.scale.z, c.scale, 1e-12);
    EXPECT_EQ(scene.paddle.scale.y, 1.0);
    EXPECT_NEAR(scene.paddle.half_width(), 4.0 * c.scale, 1e-9);
    EXPECT_EQ(scene.paddle.thickness(), thickness);
    // The picture takes the body's size as it is.
    picture.follow(scene.paddle);
    EXPECT_EQ(picture.get_scale(), scene.paddle.scale);
    EXPECT_EQ(picture.get_pos(), scene.paddle.pos);
  }
}

// The ball comes at the paddle from inside the field; where its next position lies over the
// paddle decides the direction it leaves in, whatever direction it came from.
TEST(Paddle, FrontFaceReturnsTheBallByWhereItLands) {
  PhysicsScene scene;
  PaddleBody& paddle = scene.paddle;
  paddle.pos = Vec3(3.0, -24.0, -2.0);
  const double hw = paddle.half_width();
  struct Case {
    double dx, dz;  // next position's offset from the paddle's centre, in half widths
    double azimuth, elevation;
  };
  const Case cases[] = {{0.0, 0.0, 90.0, 0.0},   {0.5, 0.0, 70.0, 0.0},  {1.0, 0.0, 50.0, 0.0},
                        {-1.0, 0.0, 130.0, 0.0}, {0.0, 0.5, 90.0, 20.0}, {0.0, -0.5, 90.0, -20.0},
                        {0.5, 0.25, 70.0, 10.0}};
  auto bounce = [&](const Vec3& next, const Vec3& incoming) {
    scene.ball.pos = next - incoming * 0.1;
    scene.ball.direction_vector = incoming;
    scene.ball.delta = incoming * 0.1;
    scene.ball.speed = 30.0;
    return paddle.get_collision_and_reflection(scene.ball, next, false);
  };
  for (const Case& c : cases) {
    const auto hit = bounce(Vec3(3.0 + c.dx * hw, -24.5, -2.0 + c.dz * hw), Vec3(0.0, -30.0, 0.0));
    ASSERT_TRUE(hit) << c.dx << " " << c.dz;
    EXPECT_NEAR(hit->point.y, -23.0, 1e-12);  // the face plus the radius
    expect_vec_near(hit->velocity, spherical_to_cartesian(30.0, c.azimuth, c.elevation));
  }
  // The angle of arrival plays no part.
  for (const Vec3& incoming : {Vec3(6.0, -30.0, -3.0), Vec3(-4.0, -20.0, 2.0)}) {
    const auto hit = bounce(Vec3(3.0, -24.5, -2.0), incoming);
    ASSERT_TRUE(hit);
    expect_vec_near(hit->velocity, Vec3(0.0, 30.0, 0.0));
  }
}

TEST(Paddle, JustOutsideItsWidthOnlyCornersAndEdgesReflect) {
  PhysicsScene scene;
  auto straight_down_at = [&](double x) {
    scene.ball.pos = Vec3(x, -21.5, 0.0);
    scene.ball.direction_vector = Vec3(0.0, -30.0, 0.0);
    scene.ball.delta = Vec3(0.0, -3.0, 0.0);
    scene.ball.speed = 30.0;
    return scene.paddle.get_collision_and_reflection(scene.ball, Vec3(x, -24.5, 0.0), false);
  };
  // Landing on the face at its very end: the paddle's rule sends it off at azimuth 50.
  const auto on_end = straight_down_at(4.0);
  ASSERT_TRUE(on_end);
  EXPECT_NEAR(on_end->velocity.x, 30.0 * std::cos(50.0 * M_PI / 180.0), 1e-9);
  // A hair beyond the end: no face contact; the sphere still meets the edge, which mirrors it.
  const auto past_end = straight_down_at(4.001);
  ASSERT_TRUE(past_end);
  EXPECT_GT(past_end->point.x, 4.0);
  EXPECT_LT(std::abs(past_end->velocity.x), 1.0);
  EXPECT_NEAR(glm::length(past_end->velocity), 30.0, 1e-9);
  // Beyond the radius the ball passes by.
  EXPECT_FALSE(straight_down_at(5.001));
}

TEST(Paddle, BallAlreadyPastTheFaceIsCaughtForOneDisplacementOnly) {
  PhysicsScene scene;
  scene.ball.direction_vector = Vec3(0.0, -30.0, 0.0);
  scene.ball.delta = Vec3(0.0, -1.0, 0.0);
  struct Case {
    double y;
    bool is_over;
    bool hit;
  };
  // The face plane for the ball's centre is at -23.
  const Case cases[] = {
      {-23.3, true, true}, {-23.99, true, true}, {-24.5, true, false}, {-22.5, false, true}};
  for (const Case& c : cases) {
    scene.ball.pos = Vec3(0.0, c.y, 0.0);
    const auto hit =
        scene.paddle.get_collision_and_reflection(scene.ball, Vec3(0.0, c.y - 1.0, 0.0), c.is_over);
    EXPECT_EQ(hit.has_value(), c.hit) << c.y;
    if (hit) {
      EXPECT_EQ(hit->point.y, -23.0);
    }
  }
  // No depth travel, no face contact.
  scene.ball.pos = Vec3(0.0, -23.5, 0.0);
  scene.ball.delta = Vec3(0.5, 0.0, 0.0);
  EXPECT_FALSE(scene.paddle.get_collision_and_reflection(scene.ball, Vec3(0.5, -23.5, 0.0), true));
}

TEST(Paddle, BallCaughtPastTheFaceIsPutOnThePlaneWhereItIs) {
  PhysicsScene scene;
  // Just off the ceiling and heading down and out past the face: followed back along its new
  // velocity the contact would lie above the ceiling and beyond the left wall.
  scene.paddle.pos = Vec3(-14.6, -24.0, 14.0);
  scene.ball.pos = Vec3(-16.4, -23.9, 16.4);
  scene.ball.direction_vector = Vec3(30.0, -18.0, -60.0);
  scene.ball.delta = scene.ball.direction_vector * 0.06;
  scene.ball.speed = glm::length(scene.ball.direction_vector);
  const auto hit = scene.paddle.get_collision_and_reflection(scene.ball, Vec3(-14.6, -24.98, 12.8), true);
  ASSERT_TRUE(hit);
  expect_vec_near(hit->point, Vec3(-16.4, -23.0, 16.4));
  EXPECT_GT(hit->velocity.y, 0.0);
}
