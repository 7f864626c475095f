// One frame of ball motion: what is tested when, walls before blocks, the nearest block, the reach
// of the block search, where the ball ends after a hit, and when it counts as lost.
#include <gtest/gtest.h>

#include "support/heap_counter.h"
#include "support/physics_fixture.h"

using namespace physics_test;

TEST(BallMotion, BallAtOrInFrontOfTheFrontFaceIsNotTested) {
  PhysicsScene scene;
  // Heading out through the left wall, but standing exactly on the front face.
  scene.launch(Vec3(-16.9, -24.0, 0.0), Vec3(-30.0, 1.0, 0.0));
  const Vec3 delta(-1.0, 1.0 / 30.0, 0.0);
  auto world = scene.world();
  const NextBallPosition next = get_next_ball_position(world, delta);
  EXPECT_FALSE(next.was_tested);
  EXPECT_EQ(next.position, Vec3(-17.9, -24.0 + 1.0 / 30.0, 0.0));
  EXPECT_EQ(scene.ball.delta, delta);
  EXPECT_EQ(scene.ball.direction_vector, Vec3(-30.0, 1.0, 0.0));
  EXPECT_EQ(describe(scene.events), "");

  // A hair behind the face the same step meets the wall.
  scene.launch(Vec3(-16.9, -23.99, 0.0), Vec3(-30.0, 1.0, 0.0));
  EXPECT_TRUE(get_next_ball_position(world, delta).was_tested);
  EXPECT_EQ(describe(scene.events), "WALL_HIT");
}

TEST(BallMotion, WallsTakePrecedenceOverANearerBlock) {
  PhysicsScene scene;
  const size_t block = scene.add_block(Vec3(15.0, 6.5, 0.0), 2);
  scene.launch(Vec3(16.2, 3.5, 0.0), Vec3(30.0, 60.0, 0.0));
  scene.ball.delta = Vec3(1.0, 2.0, 0.0);
  // On its own the block would be hit, and nearer than the wall.
  const auto block_hit =
      scene.blocks[block].get_collision_and_reflection(scene.ball.sweep(), Vec3(17.2, 5.5, 0.0));
  ASSERT_TRUE(block_hit);
  EXPECT_LT(block_hit->point.x, 17.0);

  auto world = scene.world();
  const NextBallPosition next = get_next_ball_position(world, Vec3(1.0, 2.0, 0.0));
  EXPECT_LT(scene.ball.direction_vector.x, 0.0);  // off the right wall
  EXPECT_EQ(scene.blocks[block].durability, 2);
  EXPECT_EQ(describe(scene.events), "WALL_HIT");
  EXPECT_LT(next.position.x, 17.0);
}

TEST(BallMotion, OnlyTheBlockWithTheNearerContactTakesTheHit) {
  PhysicsScene scene;
  // Listed first but met later: its front edge is a unit deeper.
  const size_t far = scene.add_block(Vec3(2.1, 11.0, 0.0), 2);
  const size_t near = scene.add_block(Vec3(-2.1, 10.0, 0.0), 2);
  scene.launch(Vec3(0.0, 7.0, 0.0), Vec3(0.0, 30.0, 0.0));
  auto world = scene.world();
  get_next_ball_position(world, Vec3(0.0, 3.0, 0.0));
  EXPECT_EQ(scene.blocks[near].durability, 1);
  EXPECT_EQ(scene.blocks[far].durability, 2);
  EXPECT_EQ(describe(scene.events), "BLOCK_HIT#1");
}

TEST(BallMotion, BlocksAreSearchedStrictlyWithinFiveUnits) {
  struct Case {
    double centre_distance;
    bool hit;
  };
  const Case cases[] = {{4.999, true}, {5.0, false}};
  for (const Case& c : cases) {
    PhysicsScene scene;
    const size_t block = scene.add_block(Vec3(0.0, 10.0 + c.centre_distance, 0.0), 1);
    scene.launch(Vec3(0.0, 10.0, 0.0), Vec3(0.0, 30.0, 0.0));
    auto world = scene.world();
    // Reaching well past the block's front face (at 3.5 from the ball's centre less the radius).
    const NextBallPosition next = get_next_ball_position(world, Vec3(0.0, 3.0, 0.0));
    EXPECT_EQ(scene.blocks[block].is_broken, c.hit) << c.centre_distance;
    EXPECT_EQ(describe(scene.events), c.hit ? "BLOCK_BROKEN#0" : "") << c.centre_distance;
    EXPECT_EQ(next.position.y < 13.0, c.hit) << c.centre_distance;
  }
}

TEST(BallMotion, AfterAnyHitTheBallEndsAHundredthOfASecondPastTheContact) {
  for (const double dt : {1.0 / 240.0, 1.0 / 60.0, 1.0 / 15.0}) {
    // Off the right wall: the contact lies on the plane x = 17 on the ball's path.
    PhysicsScene wall;
    const Vec3 v(30.0, 10.0, 5.0);
    const Vec3 start(17.0 - v.x * dt * 0.5, 0.0, 0.0);
    wall.launch(start, v);
    auto world = wall.world();
    const Vec3 next = get_next_ball_position(world, v * dt).position;
    const Vec3 contact = start + v * dt * 0.5;
    EXPECT_NEAR(glm::length(next - contact), 0.01 * glm::length(wall.ball.direction_vector), 1e-9) << dt;
    EXPECT_NEAR(glm::length(next - (contact + wall.ball.direction_vector * 0.01)), 0.0, 1e-9) << dt;

    // Off a block's front face (plane y = 10 - 1.5 - 1).
    PhysicsScene block;
    block.add_block(Vec3(0.0, 10.0, 0.0), 3);
    const Vec3 up(0.0, 40.0, 0.0);
    block.launch(Vec3(0.0, 7.5 - up.y * dt * 0.5, 0.0), up);
    auto block_world = block.world();
    const Vec3 after = get_next_ball_position(block_world, up * dt).position;
    EXPECT_NEAR(after.y, 7.5 - 0.4, 1e-9) << dt;
    EXPECT_EQ(block.ball.direction_vector, Vec3(0.0, -40.0, 0.0));
  }
}

TEST(BallMotion, LostBeyondEachSideByItsOwnMargin) {
  PhysicsScene scene;
  const double r = scene.ball.radius();
  const Vec3 lo = FIELD_MIN, hi = FIELD_MAX;
  struct Case {
    const char* what;
    Vec3 pos;
    bool lost;
  };
  const Case cases[] = {
      {"front, 9.9 past", Vec3(0.0, lo.y - r - 9.9, 0.0), false},
      {"front, 10.001 past", Vec3(0.0, lo.y - r - 10.001, 0.0), true},
      {"back, at the margin", Vec3(0.0, hi.y + r, 0.0), false},
      {"back, just past", Vec3(0.0, hi.y + r + 0.001, 0.0), true},
      {"left, 4 past", Vec3(lo.x - r - 4.0, 0.0, 0.0), false},
      {"left, 4.001 past", Vec3(lo.x - r - 4.001, 0.0, 0.0), true},
      {"right, 4 past", Vec3(hi.x + r + 4.0, 0.0, 0.0), false},
      {"right, 4.001 past", Vec3(hi.x + r + 4.001, 0.0, 0.0), true},
      {"floor, 4 past", Vec3(0.0, 0.0, lo.z - r - 4.0), false},
      {"floor, 4.001 past", Vec3(0.0, 0.0, lo.z - r - 4.001), true},
      {"ceiling, 4 past", Vec3(0.0, 0.0, hi.z + r + 4.0), false},
      {"ceiling, 4.001 past", Vec3(0.0, 0.0, hi.z + r + 4.001), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_ball_lost(scene.field, r, c.pos), c.lost) << c.what;
  }
}

TEST(BallMotion, AFrameAllocatesNothing) {
  if (!heap_counting_available()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
  const std::size_t start = heap_allocation_count();
  auto probe = std::make_unique<std::vector<int>>(64);
  ASSERT_GT(heap_allocation_count(), start);  // the counter does see allocations
  probe.reset();

  PhysicsScene scene;
  scene.add_block(Vec3(0.0, 10.0, 0.0), 4);
  scene.add_block(Vec3(4.0, 10.0, 0.0), 4);
  auto world = scene.world();
  struct Case {
    const char* what;
    Vec3 pos, velocity;
  };
  const Case cases[] = {
      {"free flight near blocks", Vec3(2.0, 5.0, 3.0), Vec3(0.0, 10.0, 0.0)},
      {"block hit", Vec3(0.0, 7.0, 0.0), Vec3(0.0, 60.0, 0.0)},
      {"wall hit", Vec3(16.8, 0.0, 0.0), Vec3(30.0, 5.0, 5.0)},
      {"paddle hit", Vec3(0.0, -22.8, 0.0), Vec3(0.0, -30.0, 0.0)},
  };
  for (const Case& c : cases) {
    scene.launch(c.pos, c.velocity);
    const std::size_t before = heap_allocation_count();
    const NextBallPosition next = get_next_ball_position(world, c.velocity / 60.0);
    const bool lost = is_ball_lost(scene.field, scene.ball.radius(), next.position);
    EXPECT_EQ(heap_allocation_count(), before) << c.what;
    EXPECT_FALSE(lost);
  }
  EXPECT_EQ(scene.blocks.at(0).durability, 3);
  EXPECT_GT(count(scene.events, PlayEventType::PADDLE_HIT), 0);
}
