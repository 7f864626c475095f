// Where a stage's blocks stand and which items it deals: pure functions of the layout, the stage,
// the mode and the random source, kept apart from the scene objects they become.
#include "play/block_placer.h"
#include "play/random_draw.h"

std::vector<BlockSpot> get_block_spots(int stage) {
  // Stages count from 1, and at() throws std::out_of_range for a stage outside the layouts.
  const StageMap& layout = get_maps().at(static_cast<size_t>(stage - 1));
  const double w = BLOCK_EXTENT;
  const size_t layers = layout.size();
  std::vector<BlockSpot> spots;
  for (size_t i = 0; i < layers; ++i) {
    const StageLayer& layer = layout[i];
    const size_t rows = layer.size();
    for (size_t j = 0; j < rows; ++j) {
      const StageRow& row = layer[j];
      const size_t cells = row.size();
      for (size_t k = 0; k < cells; ++k) {
        const int durability = row[k];
        if (durability == 0) continue;
        // Cells spread evenly over the side: with 5 cells and w = 24, x runs -12, -6, 0, 6, 12,
        // and rows likewise run in z from +12 at the top down to -12.
        const double x = k * w / (cells - 1) - w / 2.0;
        const double z = w / 2.0 - j * w / (rows - 1);
        const double y = i * w / (layers - 1) + 0.2 * w;
        spots.push_back({static_cast<int>(i), durability, engine::Vec3(x, y, z)});
      }
    }
  }
  return spots;
}

std::vector<ItemPlan> plan_effect_items(RandomSource& random, int stage, bool is_hard_mode) {
  static constexpr ItemType BONUS_KINDS[] = {ItemType::BONUS_B, ItemType::BONUS_P, ItemType::BONUS_S};
  static constexpr ItemType PENALTY_KINDS[] = {ItemType::PENALTY_B, ItemType::PENALTY_P, ItemType::PENALTY_S};
  constexpr int CHANCE_INDEX = 99;

  std::vector<ItemPlan> plan;
  // stage / 8 whole sets of the three bonuses: none for stages 1 to 7, one for 8 to 15, two from
  // 16 on.
  for (int i = 0; i < stage / 8; ++i) {
    for (ItemType kind : BONUS_KINDS) plan.push_back({kind, i});
  }
  // Bonus draws come first, so a given random source yields the same bonus items in either mode;
  // index 99 keeps the chance items' names apart from the set indices.
  for (ItemType kind : BONUS_KINDS) {
    if (random_int(random, 0, 1) == 0) plan.push_back({kind, CHANCE_INDEX});
  }
  if (is_hard_mode) {
    // The <= gives stage / 6 + 1 sets: one for stages 1 to 5, two for 6 to 11, and up to four from
    // 18 on.
    for (int i = 0; i <= stage / 6; ++i) {
      for (ItemType kind : PENALTY_KINDS) plan.push_back({kind, i});
    }
    for (ItemType kind : PENALTY_KINDS) {
      if (random_int(random, 0, 2) == 0) plan.push_back({kind, CHANCE_INDEX});
    }
  }
  return plan;
}
