// The stages' layouts, where their blocks stand and which effect items each stage deals. Block
// positions depend on the layout alone; the items on the stage, the mode and the stage's random
// source. The play world turns these into its blocks and hidden items.
#pragma once

#include <vector>

#include "engine/math_types.h"
#include "play/item_type.h"
#include "play/random_draw.h"

using StageRow = std::vector<int>;         // cells from left to right; 0 empty, 1..4 durability
using StageLayer = std::vector<StageRow>;  // rows from top to bottom
using StageMap = std::vector<StageLayer>;  // layers from front to back

// The twenty stage layouts; entry k is stage k + 1. Its length is the number of stages.
const std::vector<StageMap>& get_maps();

// Every layer is spread over the same square of this side, whatever its counts.
inline constexpr double BLOCK_EXTENT = 24.0;

// One block of a layout: its layer index (which names it), durability and centre in the world.
struct BlockSpot {
  int layer;
  int durability;
  engine::Vec3 pos;
};
// The blocks of a stage in creation order: layers front to back, rows top to bottom, cells left
// to right.
std::vector<BlockSpot> get_block_spots(int stage);

// Which items a stage gets, in creation order: the kind and the index that ends its node name.
struct ItemPlan {
  ItemType type;
  int index;
};
// Draws the chance items from `random` (three bonus draws, then in hard mode three penalty draws).
std::vector<ItemPlan> plan_effect_items(RandomSource& random, int stage, bool is_hard_mode);
