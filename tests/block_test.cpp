// Blocks: colour by durability, hits and breaking with their sounds, shadows and released items,
// and the collision answer's order by kind of feature.
#include <gtest/gtest.h>

#include "effect_item.h"
#include "physics_fixture.h"

using namespace physics_test;

namespace {
// Expected material colours by durability: 1 is green and 2 is yellow, while 3 expects different
// orange values for diffuse and ambient, so both channels are checked.
const engine::Vec4 GREEN(0.0, 1.0, 0.0, 1.0), YELLOW(1.0, 1.0, 0.0, 1.0);
const engine::Vec4 ORANGE_DIFFUSE(1.0, 0.3, 0.0, 1.0), ORANGE_AMBIENT(1.0, 0.6, 0.0, 1.0);
// Red is expected for durability 4, and also for 0 and 7, which lie outside 1 to 4.
const engine::Vec4 RED(1.0, 0.3, 0.3, 1.0);

// Opposite corners of a square in the plane y = -24, with x and z from -18 to 18; it is passed to
// on_ball_hit together with the point (0, -24, 0) on it.
const std::pair<Vec3, Vec3> FRONT_FACE{Vec3(-18.0, -24.0, -18.0), Vec3(18.0, -24.0, 18.0)};

// One fixed hit with the ball at (0, -2.5, 0) moving at (0, -30, 0); callers reset the board first
// so each call's sounds can be counted alone.
void hit(Block& block, SoundBoard& board) {
  block.on_ball_hit(Vec3(0.0, -2.5, 0.0), Vec3(0.0, -30.0, 0.0), FRONT_FACE, Vec3(0.0, -24.0, 0.0), 4.0,
                    board.map);
}
}  // namespace

TEST(Block, LoadsItsModelAndTakesItsNameAndColour) {
  engine::AppBase base(engine::WindowMode::None);
  // Name "3" and durability 2, which is why the diffuse colour must be yellow.
  Block block(base, "3", 2);
  ASSERT_TRUE(block.is_enabled);
  EXPECT_EQ(block.get_name(), "3");
  EXPECT_EQ(block.get_parent(), base.render);
  EXPECT_EQ(block.material().diffuse, YELLOW);
  // Centred on its origin: the ball motion picks blocks by the distance of their centres.
  const auto b = block.get_tight_bounds();
  ASSERT_TRUE(b);
  // min + max being zero on each axis means the bounds are symmetric about the block's origin.
  EXPECT_NEAR(b->min.x + b->max.x, 0.0, 1e-6);
  EXPECT_NEAR(b->min.y + b->max.y, 0.0, 1e-6);
  EXPECT_NEAR(b->min.z + b->max.z, 0.0, 1e-6);
}

TEST(Block, WithoutAModelStaysDetachedUnderItsPlainName) {
  engine::AppBase base(engine::WindowMode::None);
  // An empty NodePath as the model leaves the block disabled, under the default name, unparented
  // and without bounds.
  Block block(base, "3", 2, engine::NodePath());
  EXPECT_FALSE(block.is_enabled);
  EXPECT_EQ(block.get_name(), "block");
  EXPECT_FALSE(block.has_parent());
  EXPECT_FALSE(block.get_tight_bounds());
}

TEST(Block, ColourShowsTheDurability) {
  PhysicsScene scene;
  struct Case {
    int durability;
    engine::Vec4 diffuse, ambient;
  };
  // The 0 and 7 cases check that durabilities outside 1 to 4 fall back to the same red as 4.
  const Case cases[] = {{1, GREEN, GREEN}, {2, YELLOW, YELLOW}, {3, ORANGE_DIFFUSE, ORANGE_AMBIENT},
                        {4, RED, RED},     {0, RED, RED},       {7, RED, RED}};
  for (const Case& c : cases) {
    const auto block = scene.add_block(Vec3(0.0), c.durability);
    EXPECT_EQ(block->material().diffuse, c.diffuse) << c.durability;
    EXPECT_EQ(block->material().ambient, c.ambient) << c.durability;
  }
}

TEST(Block, EachHitLowersTheDurabilityWithExactlyOneSound) {
  PhysicsScene scene;
  const auto block = scene.add_block(Vec3(0.0), 4);
  struct Step {
    engine::Vec4 ambient;
    SoundScene sound;
  };
  // From durability 4, three hits take it to 3, 2 and 1, so the ambient goes orange, yellow,
  // green; each hit plays SE_HIT_BLOCK and nothing else.
  const Step steps[] = {{ORANGE_AMBIENT, SoundScene::SE_HIT_BLOCK},
                        {YELLOW, SoundScene::SE_HIT_BLOCK},
                        {GREEN, SoundScene::SE_HIT_BLOCK}};
  for (const Step& s : steps) {
    scene.board.reset();
    hit(*block, scene.board);
    EXPECT_FALSE(block->is_empty());
    EXPECT_EQ(block->material().ambient, s.ambient);
    EXPECT_EQ(scene.board.plays(s.sound), 1);
    EXPECT_EQ(scene.board.total_plays(), 1);
  }
  // The fourth hit lands at durability 1, so it empties the block and plays only the destroy
  // sound.
  scene.board.reset();
  hit(*block, scene.board);
  EXPECT_TRUE(block->is_empty());
  EXPECT_EQ(scene.board.plays(SoundScene::SE_DESTROY_BLOCK), 1);
  EXPECT_EQ(scene.board.total_plays(), 1);
}

TEST(Block, BreakingRemovesItsShadowAndReleasesItsItem) {
  PhysicsScene scene;
  const auto block = scene.add_block(Vec3(0.0, 10.0, 0.0), 1, "2");
  block->put_shadow(scene.base, Vec3(0.0, 0.0, -1.0), Vec3(18.0, 34.0, -18.0), Vec3(0.0, 10.0, 60.0));
  ASSERT_TRUE(block->shadow);
  EXPECT_EQ(block->shadow->get_name(), "s_2");
  // This copy of the shadow node lets the test check that it lost its parent after the block
  // breaks.
  const engine::NodePath shadow_node = *block->shadow;
  EXPECT_TRUE(shadow_node.has_parent());

  auto item = std::make_shared<EffectItem>(scene.base, ItemType::BONUS_B, 0);
  item->set_pos(block->get_pos());
  block->effect_item = item;
  ASSERT_TRUE(item->is_enabled);
  ASSERT_FALSE(item->is_moving);

  // With durability 1, this single hit breaks the block.
  block->on_ball_hit(Vec3(0.0, 7.5, 0.0), Vec3(3.0, -29.0, 1.0), FRONT_FACE, Vec3(0.0, -24.0, 0.0), 4.0,
                     scene.board.map);
  EXPECT_TRUE(block->is_empty());
  EXPECT_FALSE(shadow_node.has_parent());
  EXPECT_TRUE(item->is_moving);
  EXPECT_FALSE(item->is_empty());  // a released item lives on
  EXPECT_EQ(scene.board.plays(SoundScene::SE_DESTROY_BLOCK), 1);
  EXPECT_EQ(scene.board.total_plays(), 1);
}

TEST(Block, RemovedBlockIsNeverHitAndCanBeRemovedWithoutAShadow) {
  PhysicsScene scene;
  const auto block = scene.add_block(Vec3(0.0, 10.0, 0.0), 2);
  block->remove_node();
  EXPECT_TRUE(block->is_empty());
  // The path from y = 5 to y = 35 runs straight through the removed block's centre at y = 10, yet
  // no collision may come back.
  scene.launch(Vec3(0.0, 5.0, 0.0), Vec3(0.0, 30.0, 0.0));
  scene.ball.delta = Vec3(0.0, 30.0, 0.0);
  EXPECT_FALSE(block->get_collision_and_reflection(scene.ball, Vec3(0.0, 35.0, 0.0)));
}

TEST(Block, CornerAnywhereInTheFramesTravelWinsOverAnEarlierFace) {
  PhysicsScene scene;
  const auto block = scene.add_block(Vec3(0.0), 1);
  // Along (-1, 1, 1): the +x face is met first, but the path leaves through the region of the
  // corner (max x, max y, max z) within the same frame.
  scene.launch(Vec3(3.5, 0.9, 0.9), Vec3(-30.0, 30.0, 30.0));
  scene.ball.delta = scene.ball.direction_vector * 0.05;
  const auto answer =
      block->get_collision_and_reflection(scene.ball, scene.ball.get_pos() + scene.ball.delta);
  ASSERT_TRUE(answer);
  EXPECT_GT(answer->point.y, 1.5);
  EXPECT_GT(answer->point.z, 1.5);
  EXPECT_NEAR(glm::length(answer->point - Vec3(2.0, 1.5, 1.5)), 1.0, 1e-9);
  EXPECT_NEAR(glm::length(answer->velocity), glm::length(scene.ball.direction_vector), 1e-9);

  // A plain face hit mirrors the depth component.
  scene.launch(Vec3(0.5, -4.0, 0.2), Vec3(0.0, 30.0, 0.0));
  scene.ball.delta = Vec3(0.0, 2.0, 0.0);
  const auto face = block->get_collision_and_reflection(scene.ball, Vec3(0.5, -2.0, 0.2));
  ASSERT_TRUE(face);
  EXPECT_EQ(face->point, Vec3(0.5, -2.5, 0.2));
  EXPECT_EQ(face->velocity, Vec3(0.0, -30.0, 0.0));
}
