// Blocks: the picture (model, name, colour by durability, shadow) and the body (hits and breaking
// with their events, the hidden item's release, and the collision answer's order by kind of
// feature).
#include "scene/block.h"

#include <gtest/gtest.h>

#include "support/physics_fixture.h"

using namespace physics_test;

namespace {
// Durability 3 is the only colour whose diffuse and ambient values differ, which is why the colour
// test checks both.
const engine::Vec4 GREEN(0.0, 1.0, 0.0, 1.0), YELLOW(1.0, 1.0, 0.0, 1.0);
const engine::Vec4 ORANGE_DIFFUSE(1.0, 0.3, 0.0, 1.0), ORANGE_AMBIENT(1.0, 0.6, 0.0, 1.0);
const engine::Vec4 RED(1.0, 0.3, 0.3, 1.0);

// FRONT_FACE is the face's corners in the plane y = -24, spanning ±18 in x and z; each hit in this
// file passes it to on_ball_hit.
const FaceCorners FRONT_FACE{Vec3(-18.0, -24.0, -18.0), Vec3(18.0, -24.0, 18.0)};

// Hits block `index` with a fixed contact point, a ball velocity of (0, -30, 0), the paddle at (0,
// -24, 0) and a half width of 4. The block's index is what its events carry after the '#'.
void hit(PhysicsScene& scene, size_t index) {
  scene.blocks[index].on_ball_hit(static_cast<int>(index), Vec3(0.0, -2.5, 0.0), Vec3(0.0, -30.0, 0.0),
                                  FRONT_FACE, Vec3(0.0, -24.0, 0.0), 4.0, scene.items, scene.events);
}

// Builds a picture on a box model from BLOCK_BOX. The name defaults to "0", and the shadow test
// relies on the name to form the shadow's name.
std::shared_ptr<Block> make_picture(engine::AppBase& base, int durability, const std::string& name = "0") {
  return std::make_shared<Block>(base, name, durability,
                                 make_box(BLOCK_BOX.min, BLOCK_BOX.max, "block_model"));
}
}  // namespace

TEST(Block, LoadsItsModelAndTakesItsNameAndColour) {
  engine::AppBase base(engine::WindowMode::NONE);
  // Without a model argument the block loads its own model, takes "3" as its node name and shows
  // yellow for durability 2.
  Block block(base, "3", 2);
  ASSERT_TRUE(block.is_enabled);
  EXPECT_EQ(block.get_name(), "3");
  EXPECT_EQ(block.get_parent(), base.render);
  EXPECT_EQ(block.material().diffuse, YELLOW);
  // Centred on its origin: the ball motion picks blocks by the distance of their centres.
  const auto b = block.model_box();
  ASSERT_TRUE(b);
  // Each axis has min + max equal to 0, which means the box is centred on the block's origin.
  EXPECT_NEAR(b->min.x + b->max.x, 0.0, 1e-6);
  EXPECT_NEAR(b->min.y + b->max.y, 0.0, 1e-6);
  EXPECT_NEAR(b->min.z + b->max.z, 0.0, 1e-6);
}

TEST(Block, WithoutAModelStaysDetachedUnderItsPlainName) {
  engine::AppBase base(engine::WindowMode::NONE);
  // With an empty model the block is disabled and falls back to the name "block" instead of the
  // name it was given.
  Block block(base, "3", 2, engine::NodePath());
  EXPECT_FALSE(block.is_enabled);
  EXPECT_EQ(block.get_name(), "block");
  EXPECT_FALSE(block.has_parent());
  EXPECT_FALSE(block.get_tight_bounds());
  EXPECT_FALSE(block.model_box());
  block.show_durability(3);  // harmless without a model
}

TEST(Block, ColourShowsTheDurability) {
  engine::AppBase base(engine::WindowMode::NONE);
  struct Case {
    int durability;
    engine::Vec4 diffuse, ambient;
  };
  // The cases show the mapping: 1 is green, 2 yellow, 3 orange, and 4, 7 and 0 all red, so any
  // value outside 1 to 3 shows red.
  const Case cases[] = {{1, GREEN, GREEN}, {2, YELLOW, YELLOW}, {3, ORANGE_DIFFUSE, ORANGE_AMBIENT},
                        {4, RED, RED},     {0, RED, RED},       {7, RED, RED}};
  // A single picture is recoloured through show_durability, to check that it gives the same
  // colours as building a new block with that durability.
  const auto shown = make_picture(base, 1);
  for (const Case& c : cases) {
    // As built, and as shown again after a hit.
    const auto block = make_picture(base, c.durability);
    EXPECT_EQ(block->material().diffuse, c.diffuse) << c.durability;
    EXPECT_EQ(block->material().ambient, c.ambient) << c.durability;
    shown->show_durability(c.durability);
    EXPECT_EQ(shown->material().diffuse, c.diffuse) << c.durability;
    EXPECT_EQ(shown->material().ambient, c.ambient) << c.durability;
  }
}

TEST(Block, EachHitLowersTheDurabilityWithExactlyOneEvent) {
  PhysicsScene scene;
  // A first block with durability 1 takes index 0, so the hit block sits at index 1 and its events
  // read "#1".
  scene.add_block(Vec3(0.0), 1);
  const size_t index = scene.add_block(Vec3(0.0), 4);
  struct Step {
    int durability;
    engine::Vec4 ambient;
  };
  // Starting from 4, the first three hits lower the durability to 3, 2 and 1. The fourth hit,
  // after the loop, breaks the block.
  const Step steps[] = {{3, ORANGE_AMBIENT}, {2, YELLOW}, {1, GREEN}};
  engine::AppBase base(engine::WindowMode::NONE);
  const auto picture = make_picture(base, 4);
  for (const Step& s : steps) {
    // Clearing the events before each hit is what lets "exactly one event" be checked per hit.
    scene.events.clear();
    hit(scene, index);
    const BlockBody& block = scene.blocks[index];
    EXPECT_FALSE(block.is_broken);
    EXPECT_EQ(block.durability, s.durability);
    EXPECT_EQ(describe(scene.events), "BLOCK_HIT#1");
    picture->show_durability(block.durability);
    EXPECT_EQ(picture->material().ambient, s.ambient);
  }
  scene.events.clear();
  // At durability 1 the hit sends BLOCK_BROKEN in place of BLOCK_HIT.
  hit(scene, index);
  EXPECT_TRUE(scene.blocks[index].is_broken);
  EXPECT_EQ(describe(scene.events), "BLOCK_BROKEN#1");
  EXPECT_FALSE(scene.blocks[0].is_broken);  // the other block is not touched
}

TEST(Block, BreakingReleasesItsItemAndRemovingThePictureTakesItsShadow) {
  PhysicsScene scene;
  const size_t index = scene.add_block(Vec3(0.0, 10.0, 0.0), 1, 2);
  // Its item second in the world's list, so the events' indices cannot be mixed up.
  ItemBody item;
  item.type = ItemType::BONUS_B;
  item.model = engine::Bounds{Vec3(-0.5), Vec3(0.5)};
  item.pos = scene.blocks[index].pos;
  // An empty item at index 0 pushes the real item to index 1, so its event "#1" cannot be confused
  // with the block's "#0".
  scene.items.push_back(ItemBody{});
  scene.items.push_back(item);
  // The block's item field is an index into scene.items.
  scene.blocks[index].item = 1;

  scene.blocks[index].on_ball_hit(static_cast<int>(index), Vec3(0.0, 7.5, 0.0), Vec3(3.0, -29.0, 1.0),
                                  FRONT_FACE, Vec3(0.0, -24.0, 0.0), 4.0, scene.items, scene.events);
  EXPECT_TRUE(scene.blocks[index].is_broken);
  EXPECT_TRUE(scene.items[1].is_moving);
  EXPECT_FALSE(scene.items[1].is_removed);  // a released item lives on
  EXPECT_FALSE(scene.items[0].is_moving);
  // The release event comes before the breaking event, and each carries its own index.
  EXPECT_EQ(describe(scene.events), "ITEM_RELEASED#1 BLOCK_BROKEN#0");

  engine::AppBase base(engine::WindowMode::NONE);
  const auto block = make_picture(base, 1, "2");
  block->set_pos(scene.blocks[index].pos);
  // The shadow is named "s_" followed by the block's name, so the picture named "2" gets "s_2".
  block->put_shadow(base, Vec3(0.0, 0.0, -1.0), Vec3(18.0, 34.0, -18.0), Vec3(0.0, 10.0, 60.0));
  ASSERT_TRUE(block->shadow);
  EXPECT_EQ(block->shadow->get_name(), "s_2");
  // A copy of the shadow node is kept so the test can see that removing the block also detaches
  // its shadow.
  const engine::NodePath shadow_node = *block->shadow;
  EXPECT_TRUE(shadow_node.has_parent());
  block->remove_node();
  EXPECT_TRUE(block->is_empty());
  EXPECT_FALSE(shadow_node.has_parent());
}

TEST(Block, BrokenBlockIsNeverHitAndAPictureCanBeRemovedWithoutAShadow) {
  PhysicsScene scene;
  const size_t index = scene.add_block(Vec3(0.0, 10.0, 0.0), 2);
  // is_broken is set directly. A broken block gives no answer even for travel that passes through
  // it.
  scene.blocks[index].is_broken = true;
  scene.launch(Vec3(0.0, 5.0, 0.0), Vec3(0.0, 30.0, 0.0));
  // The travel runs from y = 5 to y = 35 and passes the block standing at y = 10.
  scene.ball.delta = Vec3(0.0, 30.0, 0.0);
  EXPECT_FALSE(scene.blocks[index].get_collision_and_reflection(scene.ball.sweep(), Vec3(0.0, 35.0, 0.0)));
  // Standing, the same travel meets it.
  scene.blocks[index].is_broken = false;
  EXPECT_TRUE(scene.blocks[index].get_collision_and_reflection(scene.ball.sweep(), Vec3(0.0, 35.0, 0.0)));

  engine::AppBase base(engine::WindowMode::NONE);
  const auto block = make_picture(base, 2);
  // A picture that never received a shadow still empties on remove_node.
  block->remove_node();
  EXPECT_TRUE(block->is_empty());
}

TEST(Block, CornerAnywhereInTheFramesTravelWinsOverAnEarlierFace) {
  PhysicsScene scene;
  const BlockBody& block = scene.blocks[scene.add_block(Vec3(0.0), 1)];
  // Along (-1, 1, 1): the +x face is met first, but the path leaves through the region of the
  // corner (max x, max y, max z) within the same frame.
  scene.launch(Vec3(3.5, 0.9, 0.9), Vec3(-30.0, 30.0, 30.0));
  // One twentieth of the direction (-30, 30, 30) is (-1.5, 1.5, 1.5), so the centre goes from
  // (3.5, 0.9, 0.9) to (2.0, 2.4, 2.4).
  scene.ball.delta = scene.ball.direction_vector * 0.05;
  const auto answer =
      block.get_collision_and_reflection(scene.ball.sweep(), scene.ball.pos + scene.ball.delta);
  ASSERT_TRUE(answer);
  EXPECT_GT(answer->point.y, 1.5);
  EXPECT_GT(answer->point.z, 1.5);
  // The corner answer puts the contact point at distance 1 from (2, 1.5, 1.5), and the reflection
  // keeps the incoming speed's length.
  EXPECT_NEAR(glm::length(answer->point - Vec3(2.0, 1.5, 1.5)), 1.0, 1e-9);
  EXPECT_NEAR(glm::length(answer->velocity), glm::length(scene.ball.direction_vector), 1e-9);

  // A plain face hit mirrors the depth component.
  scene.launch(Vec3(0.5, -4.0, 0.2), Vec3(0.0, 30.0, 0.0));
  // Moving from y = -4 toward y = -2 straight up +y, only the y component is reflected: 30 becomes
  // -30 and x and z stay 0.
  scene.ball.delta = Vec3(0.0, 2.0, 0.0);
  const auto face = block.get_collision_and_reflection(scene.ball.sweep(), Vec3(0.5, -2.0, 0.2));
  ASSERT_TRUE(face);
  EXPECT_EQ(face->point, Vec3(0.5, -2.5, 0.2));
  EXPECT_EQ(face->velocity, Vec3(0.0, -30.0, 0.0));
}
