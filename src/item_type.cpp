// Per-kind properties of the effect items.
#include "item_type.h"

// Only the three BONUS kinds are bonuses; every other kind is a penalty.
bool is_bonus(ItemType type) {
  return type == ItemType::BONUS_B || type == ItemType::BONUS_P || type == ItemType::BONUS_S;
}

// A bonus and a penalty of the same letter share one model, so only their colour tells them apart.
DataFile model_file(ItemType type) {
  switch (type) {
    case ItemType::BONUS_B:
    case ItemType::PENALTY_B:
      return DataFile::BALL_ITEM_MODEL;
    case ItemType::BONUS_P:
    case ItemType::PENALTY_P:
      return DataFile::PADDLE_ITEM_MODEL;
    case ItemType::BONUS_S:
    case ItemType::PENALTY_S:
      return DataFile::SPEED_ITEM_MODEL;
  }
  // Reached only by a value that matches no enumerator.
  return DataFile::BALL_ITEM_MODEL;
}

// Start of the item's node name; EffectItem appends an underscore and its index, giving for
// example bonus_b_0.
const char* nodepath_name(ItemType type) {
  switch (type) {
    case ItemType::BONUS_B:
      return "bonus_b";
    case ItemType::BONUS_P:
      return "bonus_p";
    case ItemType::BONUS_S:
      return "bonus_s";
    case ItemType::PENALTY_B:
      return "penalty_b";
    case ItemType::PENALTY_P:
      return "penalty_p";
    case ItemType::PENALTY_S:
      return "penalty_s";
  }
  return "item";
}
