// Block placement and the dealing of effect items.
#include "block_placer.h"

#include <string>

#include "block.h"
#include "effect_item.h"
#include "field.h"
#include "front_plane.h"
#include "main.h"
#include "random_draw.h"

std::vector<std::shared_ptr<EffectItem>> _get_effect_items(Main& base, int stage, bool is_hard_mode) {
  std::vector<std::shared_ptr<EffectItem>> items;
  for (const ItemPlan& plan : plan_effect_items(base._random, stage, is_hard_mode)) {
    items.push_back(std::make_shared<EffectItem>(base, plan.type, plan.index));
  }
  return items;
}

std::vector<std::shared_ptr<Block>> place_blocks(int stage, Main& base, const Field& field,
                                                 const engine::Vec3& shadow_vector,
                                                 const FrontPlane& front_plane, bool is_hard_mode) {
  // All a block's shadow needs of the field: the right wall's x, the back wall's y, the floor's z.
  const engine::Vec3 walls(field.max_x(), field.max_y(), field.min_z());

  std::vector<std::shared_ptr<Block>> blocks;
  for (const BlockSpot& spot : get_block_spots(stage)) {
    auto block = std::make_shared<Block>(base, std::to_string(spot.layer), spot.durability);
    block->set_pos(spot.pos);
    blocks.push_back(block);
    const engine::Vec3 front_pos = front_plane.get_intersection(shadow_vector, spot.pos);
    block->put_shadow(base, shadow_vector, walls, front_pos);
  }

  std::vector<std::shared_ptr<EffectItem>> items = _get_effect_items(base, stage, is_hard_mode);
  if (items.size() > blocks.size()) {
    std::vector<std::shared_ptr<EffectItem>> kept;
    for (size_t index : random_sample(base._random, items.size(), blocks.size())) {
      kept.push_back(std::move(items[index]));
    }
    // The ones left out would otherwise linger, hidden, in the scene until the program ends.
    for (auto& unused : items) {
      if (unused) unused->remove_node();
    }
    items = std::move(kept);
  }
  const std::vector<size_t> targets = random_sample(base._random, blocks.size(), items.size());
  for (size_t p = 0; p < items.size(); ++p) {
    Block& block = *blocks[targets[p]];
    block.effect_item = items[p];
    items[p]->set_pos(block.get_pos());
    items[p]->shadow_vector = shadow_vector;
  }
  return blocks;
}
