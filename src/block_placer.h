// Turns a stage's layout into blocks inside the field, gives each its shadow, and hides the
// stage's effect items in randomly chosen blocks. Block positions depend on the layout alone; the
// items on the stage, the mode and the game's random source.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "engine/math_types.h"
#include "item_type.h"

class Main;
class Field;
class FrontPlane;
class Block;
class EffectItem;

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
std::vector<ItemPlan> plan_effect_items(std::mt19937_64& random, int stage, bool is_hard_mode);

// Creates the stage's blocks with their shadows and hidden items.
std::vector<std::shared_ptr<Block>> place_blocks(int stage, Main& base, const Field& field,
                                                 const engine::Vec3& shadow_vector,
                                                 const FrontPlane& front_plane, bool is_hard_mode);

std::vector<std::shared_ptr<EffectItem>> _get_effect_items(Main& base, int stage, bool is_hard_mode);
