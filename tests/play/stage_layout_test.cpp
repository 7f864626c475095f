// Stage layouts and where their blocks stand, and which items a stage deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "play/block_placer.h"
#include "play/random_draw.h"

namespace {

// Stage numbers given to get_block_spots start at 1 while maps is indexed from 0, hence s + 1. The
// expected list holds block counts, not cells, so it checks the placer against the layouts.
TEST(StageMaps, TwentyStagesWithTheirBlockCountsAndWellFormedLayers) {
  const std::vector<int> expected{27,  64,  75,  125, 27, 75,  125, 125, 27,  75,
                                  125, 125, 125, 27,  75, 100, 64,  125, 125, 125};
  const auto& maps = get_maps();
  ASSERT_EQ(maps.size(), 20u);
  for (size_t s = 0; s < maps.size(); ++s) {
    SCOPED_TRACE("stage " + std::to_string(s + 1));
    EXPECT_EQ(static_cast<int>(get_block_spots(static_cast<int>(s) + 1).size()), expected[s]);
    // Each stage has at least two layers. Each layer has at least two rows, and every row is as
    // wide as the layer's first, so every layer is a rectangular grid.
    ASSERT_GE(maps[s].size(), 2u);
    for (const auto& layer : maps[s]) {
      ASSERT_GE(layer.size(), 2u);
      for (const auto& row : layer) {
        ASSERT_EQ(row.size(), layer[0].size());
        ASSERT_GE(row.size(), 2u);
        // Cell values stay within 0..4, the same range as the five-slot durability counts in the
        // next test.
        for (int cell : row) ASSERT_TRUE(cell >= 0 && cell <= 4);
      }
    }
  }
}

// Durability counts per stage as the layouts are meant to add up (index 1..4).
TEST(StageMaps, DurabilityMixPerStage) {
  // Each array sums to that stage's block count from the first test, e.g. stage 10: 24 + 27 + 24 =
  // 75. Slot 0 is 0 everywhere, so no placed block has durability 0.
  const std::map<int, std::array<int, 5>> expected{{6, {0, 36, 39, 0, 0}},    {10, {0, 24, 27, 24, 0}},
                                                   {12, {0, 51, 0, 74, 0}},   {15, {0, 20, 18, 19, 18}},
                                                   {16, {0, 25, 25, 25, 25}}, {18, {0, 32, 32, 31, 30}},
                                                   {19, {0, 0, 72, 0, 53}},   {20, {0, 0, 0, 0, 125}}};
  for (const auto& [stage, counts] : expected) {
    std::array<int, 5> got{};
    // Indexing the five-slot array by durability relies on durabilities staying within 0..4.
    for (const auto& spot : get_block_spots(stage)) ++got[spot.durability];
    EXPECT_EQ(got, counts) << "stage " << stage;
  }
}

// Axis 0, 1 and 2 are x, y and z. The set drops duplicates and sorts, so a 3×3×3 stage yields
// three values per axis.
std::set<double> coords(const std::vector<BlockSpot>& spots, int axis) {
  std::set<double> out;
  for (const auto& s : spots) out.insert(s.pos[axis]);
  return out;
}

// Stage 1 blocks sit 6 apart, stage 2 blocks sit 8 apart. Stage 16 has 5 × 5 × 4 = 100 spots, its
// block count.
TEST(BlockPlacement, PositionsOfStages1_2And16) {
  struct Case {
    int stage;
    std::set<double> xs, ys, zs;
  };
  const std::vector<Case> cases{
      {1, {-6, 0, 6}, {10.8, 16.8, 22.8}, {-6, 0, 6}},
      {2, {-12, -4, 4, 12}, {4.8, 12.8, 20.8, 28.8}, {-12, -4, 4, 12}},
      {16, {-12, -6, 0, 6, 12}, {4.8, 10.8, 16.8, 22.8, 28.8}, {-12, -4, 4, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    const auto spots = get_block_spots(c.stage);
    // Sizes are compared first because this std::equal reads only as many wanted values as got
    // holds. The 1e-9 tolerance absorbs values such as 10.8 that binary doubles cannot hold
    // exactly.
    auto near = [](const std::set<double>& got, const std::set<double>& want) {
      if (got.size() != want.size()) return false;
      return std::equal(got.begin(), got.end(), want.begin(),
                        [](double a, double b) { return std::abs(a - b) < 1e-9; });
    };
    EXPECT_TRUE(near(coords(spots, 0), c.xs));
    EXPECT_TRUE(near(coords(spots, 1), c.ys));
    EXPECT_TRUE(near(coords(spots, 2), c.zs));
  }
  // Creation order and names: front layer first, top row first, left cell first.
  const auto stage1 = get_block_spots(1);
  // z is the vertical axis here: the first spot is in layer 1 at the top-left (x -6, z 6), and the
  // last is in layer 3 at the bottom-right (x 6, z -6).
  EXPECT_EQ(stage1.front().layer, 1);
  EXPECT_DOUBLE_EQ(stage1.front().pos.x, -6.0);
  EXPECT_DOUBLE_EQ(stage1.front().pos.z, 6.0);
  EXPECT_EQ(stage1.back().layer, 3);
  EXPECT_DOUBLE_EQ(stage1.back().pos.x, 6.0);
  EXPECT_DOUBLE_EQ(stage1.back().pos.z, -6.0);
  // Stage 16: the top row is the durability-4 row.
  const auto stage16 = get_block_spots(16);
  EXPECT_EQ(stage16.front().durability, 4);
  EXPECT_DOUBLE_EQ(stage16.front().pos.z, 12.0);
}

// Tallies a plan by bonus or penalty and by guaranteed or chance.
struct ItemCounts {
  int guaranteed_bonus = 0, chance_bonus = 0, guaranteed_penalty = 0, chance_penalty = 0;
};

ItemCounts count(const std::vector<ItemPlan>& plan) {
  ItemCounts c;
  for (const auto& p : plan) {
    const bool bonus =
        p.type == ItemType::BONUS_B || p.type == ItemType::BONUS_P || p.type == ItemType::BONUS_S;
    // An index of 99 marks a chance item; any other index is the set the item belongs to.
    if (p.index == 99) {
      (bonus ? c.chance_bonus : c.chance_penalty)++;
    } else {
      (bonus ? c.guaranteed_bonus : c.guaranteed_penalty)++;
    }
  }
  return c;
}

// upper_bound followed by prev picks the last entry at or below the stage. Stage 9, for example,
// uses the entry for 8, {1, 2}: 3 guaranteed bonuses, plus 6 guaranteed penalties in hard mode.
// Each set is one item of each of three kinds.
TEST(ItemPlan, GuaranteedSetsByStageAndModeWithZeroToThreeChanceItems) {
  // stage -> (bonus sets, penalty sets in hard mode)
  const std::map<int, std::pair<int, int>> sets{{1, {0, 1}},  {5, {0, 1}},  {6, {0, 2}},  {7, {0, 2}},
                                                {8, {1, 2}},  {11, {1, 2}}, {12, {1, 3}}, {15, {1, 3}},
                                                {16, {2, 3}}, {17, {2, 3}}, {18, {2, 4}}, {20, {2, 4}}};
  // One source serves every stage and round, so each call sees fresh draws.
  RandomSource random(7);
  for (int stage = 1; stage <= 20; ++stage) {
    auto it = sets.upper_bound(stage);
    const auto [bonus_sets, penalty_sets] = std::prev(it)->second;
    for (bool hard : {false, true}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + (hard ? " hard" : " normal"));
      std::set<int> seen_chance_bonus, seen_chance_penalty;
      // Over 60 plans per stage and mode, the chance-bonus count must take at least three of its
      // four possible values 0..3.
      for (int round = 0; round < 60; ++round) {
        const auto plan = plan_effect_items(random, stage, hard);
        const ItemCounts c = count(plan);
        EXPECT_EQ(c.guaranteed_bonus, 3 * bonus_sets);
        EXPECT_EQ(c.guaranteed_penalty, hard ? 3 * penalty_sets : 0);
        EXPECT_LE(c.chance_bonus, 3);
        EXPECT_LE(c.chance_penalty, hard ? 3 : 0);
        seen_chance_bonus.insert(c.chance_bonus);
        seen_chance_penalty.insert(c.chance_penalty);
        // Node names (kind + index) never repeat within a stage.
        std::set<std::pair<int, int>> names;
        // Every chance item shares index 99, so unique (kind, index) pairs also mean at most one
        // chance item per kind.
        for (const auto& p : plan) EXPECT_TRUE(names.insert({static_cast<int>(p.type), p.index}).second);
      }
      EXPECT_GE(seen_chance_bonus.size(), 3u);  // the chance items really vary
    }
  }
}

// Stage 20 hard mode has 2 bonus sets and 4 penalty sets, giving 6 + 12 = 18 guaranteed items. Up
// to 6 chance items bring the total to at most 24.
TEST(ItemPlan, GuaranteedItemsComeInKindOrderWithSetIndexThenChanceItems) {
  RandomSource random(1);
  const auto plan = plan_effect_items(random, 20, true);
  const std::vector<std::pair<ItemType, int>> head{{ItemType::BONUS_B, 0}, {ItemType::BONUS_P, 0},
                                                   {ItemType::BONUS_S, 0}, {ItemType::BONUS_B, 1},
                                                   {ItemType::BONUS_P, 1}, {ItemType::BONUS_S, 1}};
  for (size_t i = 0; i < head.size(); ++i) {
    EXPECT_EQ(plan[i].type, head[i].first);
    EXPECT_EQ(plan[i].index, head[i].second);
  }
  const ItemCounts c = count(plan);
  EXPECT_EQ(c.guaranteed_penalty, 12);
  const int total = static_cast<int>(plan.size());
  EXPECT_GE(total, 18);
  EXPECT_LE(total, 24);
}

// Stage 2 hard mode has no bonus sets, so its chance bonus items are fed only by the three 1-in-2
// draws here. Three 1-in-3 draws follow for the penalties, in exactly this order.
TEST(ItemPlan, DrawsThreeBonusThenThreePenaltyNumbers) {
  // Replaying the same draws by hand must give the same chance items.
  for (uint64_t seed : {3u, 11u, 99u}) {
    RandomSource a(seed), b(seed);
    const auto plan = plan_effect_items(a, 2, true);
    std::vector<ItemType> expected;
    for (ItemType k : {ItemType::BONUS_B, ItemType::BONUS_P, ItemType::BONUS_S}) {
      if (random_int(b, 0, 1) == 0) expected.push_back(k);
    }
    for (ItemType k : {ItemType::PENALTY_B, ItemType::PENALTY_P, ItemType::PENALTY_S}) {
      if (random_int(b, 0, 2) == 0) expected.push_back(k);
    }
    std::vector<ItemType> chance;
    for (const auto& p : plan) {
      if (p.index == 99) chance.push_back(p.type);
    }
    // Bonus chance items come before the penalty sets, penalty chance items last.
    std::vector<ItemType> bonus_then_penalty;
    // The copy keeps plan order, so comparing it with expected also checks that the bonus chance
    // items come first.
    for (ItemType t : chance) bonus_then_penalty.push_back(t);
    EXPECT_EQ(bonus_then_penalty, expected) << "seed " << seed;
    // Both sources started from the same seed, so equal next values show they made the same number
    // of draws.
    EXPECT_EQ(a(), b());  // no further draws were made
  }
}

// The stage's source gives the standard engine's values (so a seed deals what it always dealt) and
// counts them; seeding again starts the count over.
TEST(RandomDraw, TheSourceGivesTheStandardValuesAndCountsThem) {
  RandomSource random(9);
  std::mt19937_64 standard(9);
  // The first five raw values must match std::mt19937_64 seeded with 9.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(random(), standard());
  EXPECT_EQ(random.seed_value(), 9u);
  EXPECT_EQ(random.draws(), 5u);
  random_int(random, 1, 1000);
  // A bounded draw may use more than one raw value, hence at least one more.
  EXPECT_GE(random.draws(), 6u);
  random.seed(3);
  EXPECT_EQ(random.seed_value(), 3u);
  EXPECT_EQ(random.draws(), 0u);
  EXPECT_EQ(random(), std::mt19937_64(3)());
}

TEST(RandomDraw, UniformIntegersStayInRangeAndCoverIt) {
  RandomSource random(42);
  std::map<int, int> hist;
  for (int i = 0; i < 6000; ++i) {
    // The inclusive range -1..4 holds six values, about 1000 each over 6000 draws.
    const int v = random_int(random, -1, 4);
    ASSERT_GE(v, -1);
    ASSERT_LE(v, 4);
    ++hist[v];
  }
  EXPECT_EQ(hist.size(), 6u);
  for (const auto& [v, n] : hist) EXPECT_GT(n, 800) << v;  // about 1000 each
  EXPECT_EQ(random_int(random, 5, 5), 5);
  // A lower bound above the upper one is rejected rather than swapped.
  EXPECT_THROW(random_int(random, 2, 1), std::invalid_argument);
}

TEST(RandomDraw, SampleIsDistinctAndSameSeedGivesSameDeal) {
  RandomSource a(5), b(5);
  // random_sample(n, k) yields k distinct indices below n, and equal seeds yield equal samples.
  const auto s1 = random_sample(a, 125, 24);
  const auto s2 = random_sample(b, 125, 24);
  EXPECT_EQ(s1, s2);
  EXPECT_EQ(std::set<size_t>(s1.begin(), s1.end()).size(), 24u);
  for (size_t v : s1) EXPECT_LT(v, 125u);
  // Drawing k equal to n must return every index.
  const auto all = random_sample(a, 27, 27);
  EXPECT_EQ(std::set<size_t>(all.begin(), all.end()).size(), 27u);
  EXPECT_TRUE(random_sample(a, 3, 0).empty());
  EXPECT_THROW(random_sample(a, 3, 4), std::invalid_argument);
  // Every block can receive an item: inner ones too.
  std::set<size_t> hit;
  // 200 samples of 3 from 27 must together reach all 27 blocks, the inner ones included.
  for (int i = 0; i < 200; ++i) {
    for (size_t v : random_sample(a, 27, 3)) hit.insert(v);
  }
  EXPECT_EQ(hit.size(), 27u);
}

}  // namespace
