// Falling items: their motion, the catch by the paddle, discarding those that pass it, and the
// effects of bonuses and penalties on the balls, the paddle and the ball's speed.
#include <algorithm>
#include <glm/geometric.hpp>

#include "ball.h"
#include "constants.h"
#include "effect_item.h"
#include "field.h"
#include "main.h"
#include "paddle.h"
#include "random_draw.h"
#include "screens/status_panel.h"

namespace {

constexpr double SURGE_SPEED = 70.0;
constexpr double SLOW_ITEM_SPEED = 10.0;
constexpr int SURGE_ODDS = 1000;

// Closed intervals: touching counts.
bool overlaps(double a_min, double a_max, double b_min, double b_max) {
  return a_min <= b_max && !(a_max < b_min);
}

}  // namespace

// Each moving item advances by dt, is tested against the paddle's box on all three axes, and on a
// catch applies its effect; an item that is not caught has its shadow moved and is dropped once it
// falls past the limit below the paddle.
void Main::_move_effect_items(double dt) {
  // Index-based so that an item leaving the list neither skips nor repeats its neighbours.
  size_t i = 0;
  // The size is read again on every pass because both a catch and a discard shrink the list.
  while (i < _effect_items.size()) {
    // The shared_ptr is copied so the item stays alive after the list erases its entry, and so it
    // can be compared with the slot afterwards.
    std::shared_ptr<EffectItem> item = _effect_items[i];
    if (!item->is_moving) {
      ++i;
      continue;
    }
    const engine::Vec3 next = _get_item_next_pos(*item, dt);
    item->set_pos(next);
    item->pulse_scale(_play_clock);
    item->flash_color(_field->min_y(), _play_clock);

    // Read per item: a paddle item caught earlier in this pass has already resized the paddle.
    const engine::Bounds paddle = _paddle->get_tight_bounds().value_or(engine::Bounds{});
    const engine::Bounds box = item->bounds();
    const bool caught = overlaps(box.min.y, box.max.y, paddle.min.y, paddle.max.y) &&
                        overlaps(box.min.x, box.max.x, paddle.min.x, paddle.max.x) &&
                        overlaps(box.min.z, box.max.z, paddle.min.z, paddle.max.z);
    if (caught) {
      _on_collect_effect_item(*item);
    } else {
      _move_item_shadow(*item);
      // With a field floor y of 0, a paddle thickness of 1 and an item half thickness of 0.5, the
      // limit is -1.5.
      const double limit = _field->min_y() - _paddle->thickness() - item->half_thickness();
      if (next.y < limit) {
        item->remove_node();
        _effect_items.erase(_effect_items.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    // After an erase, the next item has moved into slot i, so i is advanced only while that slot
    // still holds this item.
    if (i < _effect_items.size() && _effect_items[i] == item) ++i;
  }
}

engine::Vec3 Main::_get_item_next_pos(EffectItem& item, double dt) {
  const double speed = glm::length(item.direction_vector);
  // Drawn for every moving item on every call, so the random sequence does not depend on kinds.
  const int draw = random_int(_random, 1, SURGE_ODDS);
  // Only penalty items slower than SLOW_ITEM_SPEED can surge, and only on a draw of 1 in
  // SURGE_ODDS; speed > 0 keeps the division defined. A speed of 5 is scaled by 14 to 70.
  if (speed < SLOW_ITEM_SPEED && draw == 1 && !item.is_bonus && speed > 0.0) {
    item.direction_vector *= SURGE_SPEED / speed;
  }
  return item.get_pos() + item.direction_vector * dt;
}

// The node is removed and the effect applied before the entry is erased, matched by address; if no
// entry matches, the list is left as it is.
void Main::_on_collect_effect_item(EffectItem& item) {
  item.remove_node();
  if (item.is_bonus) {
    _apply_bonus(item.type);
  } else {
    _apply_penalty(item.type);
  }
  auto it = std::find_if(_effect_items.begin(), _effect_items.end(),
                         [&item](const std::shared_ptr<EffectItem>& p) { return p.get() == &item; });
  if (it != _effect_items.end()) _effect_items.erase(it);
}

// Collecting an effect that is already active gives an extra ball instead. An unknown type returns
// before the panel update and the sound.
void Main::_apply_bonus(ItemType item_type) {
  switch (item_type) {
    case ItemType::BONUS_B:
      _balls_left += 1;
      break;
    case ItemType::BONUS_P:
      if (_paddle_effect == PaddleEffect::EXPANDING) {
        _balls_left += 1;
      } else {
        _paddle_effect = PaddleEffect::EXPANDING;
        _paddle->change_scale(_current_stage, constants::PADDLE_ENLARGEMENT_FACTOR);
      }
      break;
    case ItemType::BONUS_S:
      if (_speed_effect == SpeedEffect::DECELERATING) {
        _balls_left += 1;
      } else {
        // The previous speed factor is divided out first so the two never stack: accelerated then
        // decelerated leaves the base speed times DECELERATION_SPEED.
        if (_speed_effect == SpeedEffect::ACCELERATING) {
          _ball->direction_vector = _ball->direction_vector / constants::ACCELERATION_SPEED;
        }
        _speed_effect = SpeedEffect::DECELERATING;
        _ball->direction_vector *= constants::DECELERATION_SPEED;
        _ball->change_speed(_current_stage, constants::DECELERATION_SPEED);
      }
      break;
    default:
      return;
  }
  _status_panel->set_balls_left(_balls_left);
  _play_sound(SoundScene::SE_GOT_BONUS);
}

// This mirrors _apply_bonus: a repeated penalty costs a ball, and a switch from deceleration
// undoes that factor before applying acceleration.
void Main::_apply_penalty(ItemType item_type) {
  switch (item_type) {
    case ItemType::PENALTY_B:
      _balls_left -= 1;
      break;
    case ItemType::PENALTY_P:
      if (_paddle_effect == PaddleEffect::SHRINKING) {
        _balls_left -= 1;
      } else {
        _paddle_effect = PaddleEffect::SHRINKING;
        _paddle->change_scale(_current_stage, constants::PADDLE_REDUCTION_FACTOR);
      }
      break;
    case ItemType::PENALTY_S:
      if (_speed_effect == SpeedEffect::ACCELERATING) {
        _balls_left -= 1;
      } else {
        if (_speed_effect == SpeedEffect::DECELERATING) {
          _ball->direction_vector = _ball->direction_vector / constants::DECELERATION_SPEED;
        }
        _speed_effect = SpeedEffect::ACCELERATING;
        _ball->direction_vector *= constants::ACCELERATION_SPEED;
        _ball->change_speed(_current_stage, constants::ACCELERATION_SPEED);
      }
      break;
    default:
      return;
  }
  // A penalty never ends the game by itself.
  if (_balls_left <= 0) _balls_left = 0;
  // The panel shows the value after clamping, so it never shows a negative count from a penalty.
  _status_panel->set_balls_left(_balls_left);
  _play_sound(SoundScene::SE_GOT_PENALTY);
}
