// The play box: its model, its walls and the paddle as contacts, the steering rule and the events.
#include "scene/field.h"

#include <gtest/gtest.h>

#include "play/helper.h"
#include "support/physics_fixture.h"

using namespace physics_test;

namespace {
void expect_vec_near(const Vec3& got, const Vec3& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

std::optional<Reflection> step(PhysicsScene& scene, const Vec3& pos, const Vec3& velocity, double dt) {
  scene.ball.pos = pos;
  scene.ball.direction_vector = velocity;
  scene.ball.delta = velocity * dt;
  return scene.field.get_collision_and_reflection(scene.ball, scene.paddle, pos + velocity * dt,
                                                  scene.events);
}
}  // namespace

TEST(Field, LoadsItsTranslucentModelAtTheOrigin) {
  engine::AppBase base(engine::WindowMode::NONE);
  Field field(base);
  ASSERT_TRUE(field.is_enabled);
  EXPECT_EQ(field.get_name(), "field");
  EXPECT_EQ(field.get_parent(), base.render);
  // The box must hold the block grid (centres from -12 to 12 in x and z, from 4.8 in y) with its
  // front face in front of the blocks.
  const FieldBox box{field.box()};
  EXPECT_LT(box.min_x(), -14.0);
  EXPECT_GT(box.max_x(), 14.0);
  EXPECT_LT(box.min_z(), -14.0);
  EXPECT_GT(box.max_z(), 14.0);
  EXPECT_LT(box.min_y(), 0.0);
  EXPECT_GT(box.max_y(), 31.0);
  const engine::NodePath model = field.get_children().at(0);
  EXPECT_TRUE(model.has_transparency());
  EXPECT_NEAR(model.get_alpha_scale(), 0.4, 1e-12);
  EXPECT_EQ(model.get_material()->diffuse, engine::Vec4(0.7, 0.7, 0.9, 1.0));
  EXPECT_EQ(model.get_material()->ambient, engine::Vec4(0.6, 0.6, 0.8, 1.0));
}

TEST(Field, WithoutAModelStaysDetachedAndNeverAnswers) {
  engine::AppBase base(engine::WindowMode::NONE);
  Field field(base, engine::NodePath());
  EXPECT_FALSE(field.is_enabled);
  EXPECT_FALSE(field.has_parent());
  EXPECT_EQ(field.get_name(), "field");
  EXPECT_FALSE(field.box());
  // The play world's field takes that box: without one no wall answers.
  PhysicsScene scene;
  scene.field = FieldBox{field.box()};
  scene.ball.pos = Vec3(0.0, 0.0, 0.0);
  scene.ball.delta = Vec3(100.0, 0.0, 0.0);
  EXPECT_FALSE(scene.field.get_collision_and_reflection(scene.ball, scene.paddle, Vec3(100.0, 0.0, 0.0),
                                                        scene.events));
  EXPECT_EQ(describe(scene.events), "");
}

// Planes for a ball of radius 1: left -17, right 17, floor -17, ceiling 17, back 33, front -23.
TEST(Field, SideWallsFloorAndCeilingSteerTheBall) {
  struct Case {
    const char* what;
    Vec3 pos;
    Vec3 velocity;
    int axis;                   // of the wall's plane
    double plane;               // inset by the radius
    double azimuth, elevation;  // of the velocity afterwards
  };
  const auto sc = [](double az, double el) { return spherical_to_cartesian(30.0, az, el); };
  const Case cases[] = {
      {"right wall, would leave at 170", Vec3(16.5, 0.0, 0.0), sc(10.0, 0.0), 0, 17.0, 150.0, 0.0},
      {"right wall, would leave at -170", Vec3(16.5, 0.0, 0.0), sc(-10.0, 0.0), 0, 17.0, 210.0, 0.0},
      {"left wall, would leave at 10", Vec3(-16.5, 0.0, 0.0), sc(170.0, 0.0), 0, -17.0, 30.0, 0.0},
      {"left wall, would leave at -20", Vec3(-16.5, 0.0, 0.0), sc(-160.0, 0.0), 0, -17.0, -30.0, 0.0},
      {"right wall, unsteered", Vec3(16.5, 0.0, 0.0), sc(45.0, 10.0), 0, 17.0, 135.0, 10.0},
      {"floor, would leave at 75", Vec3(0.0, 0.0, -16.5), sc(90.0, -75.0), 2, -17.0, 90.0, 60.0},
      {"floor, straight up", Vec3(0.0, 0.0, -16.5), sc(0.0, -90.0), 2, -17.0, 30.0, 120.0},
      {"ceiling, would leave at -80", Vec3(0.0, 0.0, 16.5), sc(45.0, 80.0), 2, 17.0, 45.0, -60.0},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    scene.ball.speed = 30.0;
    const auto hit = step(scene, c.pos, c.velocity, 0.1);
    ASSERT_TRUE(hit) << c.what;
    EXPECT_EQ(hit->point[c.axis], c.plane) << c.what;
    // The contact lies on the ball's straight path.
    const Vec3 along = hit->point - c.pos;
    EXPECT_NEAR(glm::length(glm::cross(along, c.velocity)), 0.0, 1e-9) << c.what;
    expect_vec_near(hit->velocity, spherical_to_cartesian(30.0, c.azimuth, c.elevation));
    EXPECT_EQ(describe(scene.events), "WALL_HIT") << c.what;
  }
}

TEST(Field, SteeredSpeedIsTheBallsSpeedButTheBackWallMirrorsPlainly) {
  PhysicsScene scene;
  scene.ball.speed = 30.0;
  // A velocity longer than the ball's speed, as after a speed item.
  const Vec3 fast = spherical_to_cartesian(45.0, 20.0, 5.0);
  const auto side = step(scene, Vec3(16.5, 0.0, 0.0), fast, 0.1);
  ASSERT_TRUE(side);
  EXPECT_NEAR(glm::length(side->velocity), 30.0, 1e-9);

  // Steep and nearly parallel to the back wall: a steered wall would change it, the back wall
  // only reverses the depth component.
  const Vec3 steep = spherical_to_cartesian(45.0, 10.0, 75.0);
  const auto back = step(scene, Vec3(0.0, 32.9, 0.0), steep, 0.1);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->point.y, 33.0, 1e-12);
  expect_vec_near(back->velocity, Vec3(steep.x, -steep.y, steep.z));
  EXPECT_EQ(describe(scene.events), "WALL_HIT WALL_HIT");
}

TEST(Field, NearestOfSeveralContactsWinsAndEachIsTold) {
  struct Case {
    const char* what;
    Vec3 pos;
    Vec3 delta;
    Vec3 contact;
    const char* events;  // every contact found, in the order the walls and the paddle are asked
  };
  const Case cases[] = {
      {"left wall nearer than floor", Vec3(-16.8, 0.0, -16.5), Vec3(-3.0, 0.0, -3.0), Vec3(-17.0, 0.0, -16.7),
       "WALL_HIT WALL_HIT"},
      {"floor nearer than left wall", Vec3(-16.5, 0.0, -16.8), Vec3(-3.0, 0.0, -3.0), Vec3(-16.7, 0.0, -17.0),
       "WALL_HIT WALL_HIT"},
      {"paddle nearer than wall", Vec3(-16.5, -22.7, 0.0), Vec3(-1.0, -1.0, 0.0), Vec3(-16.8, -23.0, 0.0),
       "WALL_HIT PADDLE_HIT"},
      {"wall nearer than paddle", Vec3(-16.8, -22.5, 0.0), Vec3(-1.0, -1.0, 0.0), Vec3(-17.0, -22.7, 0.0),
       "WALL_HIT PADDLE_HIT"},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    scene.paddle.pos = Vec3(-15.0, scene.field.min_y(), 0.0);
    const auto hit = step(scene, c.pos, c.delta * 30.0, 1.0 / 30.0);
    ASSERT_TRUE(hit) << c.what;
    expect_vec_near(hit->point, c.contact, 1e-9);
    EXPECT_EQ(describe(scene.events), c.events) << c.what;
  }
}

TEST(Field, BallPastAWallAndStillMovingOutIsPutBackOnIt) {
  struct Case {
    double x;      // ball's x; the right plane is 17, the displacement (+1, +1/6, 0)
    Vec3 contact;  // where the ball is, moved onto the plane
  };
  const Case cases[] = {
      {17.3, Vec3(17.0, 0.0, 0.0)},
      {18.0, Vec3(17.0, 0.0, 0.0)},
      {18.5, Vec3(17.0, 0.0, 0.0)},  // would leave the box for good if left alone
      {25.0, Vec3(17.0, 0.0, 0.0)},
  };
  for (const Case& c : cases) {
    PhysicsScene scene;
    scene.ball.speed = 30.0;
    const auto hit = step(scene, Vec3(c.x, 0.0, 0.0), Vec3(30.0, 5.0, 0.0), 1.0 / 30.0);
    ASSERT_TRUE(hit) << c.x;
    expect_vec_near(hit->point, c.contact, 1e-12);
    EXPECT_LT(hit->velocity.x, 0.0);
    EXPECT_EQ(describe(scene.events), "WALL_HIT");
  }
  // Past the plane but already coming back: not tested at all.
  PhysicsScene scene;
  EXPECT_FALSE(step(scene, Vec3(17.3, 0.0, 0.0), Vec3(-30.0, 0.0, 0.0), 1.0 / 30.0));
  // No travel across the wall's axis: no crossing to report.
  EXPECT_FALSE(step(scene, Vec3(17.3, 0.0, 0.0), Vec3(0.0, 30.0, 0.0), 1.0 / 30.0));
  EXPECT_EQ(describe(scene.events), "");
}

TEST(Field, AWallTheBallIsAlreadyPastComesBeforeANearerContact) {
  PhysicsScene scene;
  scene.ball.speed = 30.0;
  // 0.6 below the floor plane and still sinking, and about to cross the left plane 0.05 away.
  const auto hit = step(scene, Vec3(-16.95, 0.0, -17.6), Vec3(-30.0, 0.0, -3.0), 1.0 / 30.0);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->point.z, -17.0);
  EXPECT_GT(hit->velocity.z, 0.0);
  EXPECT_EQ(describe(scene.events), "WALL_HIT WALL_HIT");
}

TEST(Field, InsetPlanesAreRoundedBeforeAnyComparison) {
  // A field reaching to x = -15 and a ball of radius 0.996: the left plane -14.004 is used as -14.
  PhysicsScene scene;
  scene.field.box = engine::Bounds{Vec3(-15.0, -24.0, -18.0), Vec3(15.0, 34.0, 18.0)};
  BallBody& ball = scene.ball;
  ball.model = engine::Bounds{Vec3(-0.996), Vec3(0.996)};
  ball.pos = Vec3(-13.5, 0.0, 0.0);
  ball.speed = 30.0;
  ball.direction_vector = Vec3(-30.0, 10.0, 0.0);
  ball.delta = Vec3(-0.502, 10.0 * 0.502 / 30.0, 0.0);
  const auto hit =
      scene.field.get_collision_and_reflection(ball, scene.paddle, ball.pos + ball.delta, scene.events);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->point.x, -14.0);
}
