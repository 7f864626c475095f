// The six kinds of effect item: three bonuses that help the player and three penalties (hard mode
// only) that hinder. A bonus and a penalty of the same letter share a model and differ in colour.
#pragma once

#include <array>

enum class ItemType {
  BONUS_B = 1,  // one more ball
  BONUS_P,      // larger paddle
  BONUS_S,      // slower ball
  PENALTY_B,    // one ball fewer
  PENALTY_P,    // smaller paddle
  PENALTY_S,    // faster ball
};

inline constexpr std::array<ItemType, 6> ALL_ITEM_TYPES{ItemType::BONUS_B,   ItemType::BONUS_P,
                                                        ItemType::BONUS_S,   ItemType::PENALTY_B,
                                                        ItemType::PENALTY_P, ItemType::PENALTY_S};

bool is_bonus(ItemType type);
// The first part of an item's node name.
const char* nodepath_name(ItemType type);
