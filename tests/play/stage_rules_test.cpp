// A stage set up on the play world: the tune its blocks choose, the items dealt into its blocks.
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

// The stage's music follows the highest durability among its blocks; the last stage has a tune
// of its own.
TEST(StageMusic, TheHighestDurabilityOfEachStageChoosesTheTune) {
  for (int stage = 1; stage < 20; ++stage) {
    const int tune = stage <= 4 ? 1 : stage <= 8 ? 2 : stage <= 13 ? 3 : 4;
    for (bool is_hard : {false, true}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + (is_hard ? " hard" : " normal"));
      const PlayWorld world = stage_world(stage, is_hard);
      EXPECT_EQ(std::min(world.max_durability(), 4), tune);
    }
  }
  // Broken blocks no longer count; with none standing the lowest tune is chosen.
  PlayWorld world = stage_world(13);
  for (size_t i = 0; i < world.blocks().size(); ++i) {
    if (world.blocks()[i].durability > 1) world.break_block(i);
  }
  EXPECT_EQ(world.max_durability(), 1);
  break_all_blocks(world);
  EXPECT_EQ(world.max_durability(), 1);
}

TEST(StageSetUp, ItemsAreDealtIntoDistinctBlocksInBlockOrder) {
  struct Case {
    int stage;
    bool hard;
    size_t blocks;
    int min_items, max_items;
  };
  for (const Case& c : {Case{1, false, 27, 0, 3}, Case{8, false, 125, 3, 6}, Case{20, true, 125, 18, 24},
                        Case{5, true, 27, 3, 9}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    const PlayWorld world = stage_world(c.stage, c.hard, 20240601);
    ASSERT_EQ(world.blocks().size(), c.blocks);
    const int n = static_cast<int>(world.items().size());
    EXPECT_GE(n, c.min_items);
    EXPECT_LE(n, c.max_items);
    // The item list follows the block order; every item sits in its own block, hidden.
    const auto spots = get_block_spots(c.stage);
    int next_item = 0;
    for (size_t i = 0; i < world.blocks().size(); ++i) {
      const BlockBody& b = world.blocks()[i];
      EXPECT_EQ(b.layer, spots[i].layer);
      EXPECT_EQ(b.pos, spots[i].pos);
      EXPECT_EQ(b.durability, spots[i].durability);
      EXPECT_FALSE(b.is_broken);
      if (b.item < 0) continue;
      EXPECT_EQ(b.item, next_item++);
      const ItemBody& item = world.items()[static_cast<size_t>(b.item)];
      EXPECT_EQ(item.pos, b.pos);
      EXPECT_FALSE(item.is_moving);
      EXPECT_FALSE(item.is_removed);
      if (!c.hard) {
        EXPECT_TRUE(item.is_bonus);
      }
    }
    EXPECT_EQ(next_item, n);
  }
}

TEST(StageSetUp, TheSameSeedDealsTheSameItemsToTheSameBlocks) {
  auto deal = [&](uint64_t seed) {
    const PlayWorld world = stage_world(12, true, seed);
    std::vector<std::tuple<ItemType, int, Vec3>> out;
    for (const ItemBody& item : world.items()) out.emplace_back(item.type, item.index, item.pos);
    return out;
  };
  const auto first = deal(77);
  EXPECT_EQ(deal(77), first);
  EXPECT_NE(deal(78), first);
}

}  // namespace
