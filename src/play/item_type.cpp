// Per-kind properties of the effect items.
#include "play/item_type.h"

// True only for the three bonus kinds; each penalty kind gives false.
bool is_bonus(ItemType type) {
  return type == ItemType::BONUS_B || type == ItemType::BONUS_P || type == ItemType::BONUS_S;
}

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
  // Reached only by a value outside the six named kinds, such as one cast from an unlisted
  // integer.
  return "item";
}
