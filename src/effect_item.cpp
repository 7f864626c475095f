// Effect item creation, release velocity and per-frame look.
#include "effect_item.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/tasks.h"

namespace {

// The penalty's fallback pace along −y, used whenever no aim on the open face can be found.
constexpr double CREEP_SPEED = 3.0;
// Pace along −y for a penalty whose ball misses the open face while the item already overlaps the
// paddle in x and z.
constexpr double DASH_SPEED = 80.0;
// A nearer item arrives a little before the ball, a farther one a little after it.
constexpr double AHEAD_FACTOR = 1.08;
constexpr double BEHIND_FACTOR = 0.92;

}  // namespace

// Loads the model for the item's kind; a failed load reaches the other constructor as an empty
// model.
EffectItem::EffectItem(engine::AppBase& base, ItemType _type, int index)
    : EffectItem(base, _type, index, base.loader.load_model(data_path(model_file(_type)))) {}

EffectItem::EffectItem(engine::AppBase& base, ItemType _type, int index, engine::NodePath model)
    : engine::NodePath("effect_item"), type(_type), is_bonus(::is_bonus(_type)), _base(&base) {
  // Without a model the item keeps its default name, stays detached and keeps is_enabled false, so
  // move_start later does nothing.
  if (model.is_empty()) return;
  set_name(std::string(nodepath_name(type)) + "_" + std::to_string(index));
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_scale(1.0, 1.0, 1.0);
  _material = std::make_shared<engine::Material>();
  model.set_material(_material, 1);
  _set_color();
  // Stays hidden until move_start unstashes it.
  stash();
  is_enabled = true;
}

// Bonus items are tinted red and penalties blue; the emission set here is the base that
// flash_color later multiplies.
void EffectItem::_set_color() {
  if (is_bonus) {
    _material->emission = _bonus_emission;
    _material->diffuse = engine::Vec4(1.0, 0.5, 0.5, 1.0);
    _material->ambient = engine::Vec4(1.0, 0.2, 0.2, 1.0);
  } else {
    _material->emission = _penalty_emission;
    _material->diffuse = engine::Vec4(0.5, 0.5, 1.0, 1.0);
    _material->ambient = engine::Vec4(0.2, 0.2, 1.0, 1.0);
  }
}

void EffectItem::move_start(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                            const std::pair<engine::Vec3, engine::Vec3>& paddle_area,
                            const engine::Vec3& paddle_pos, double paddle_half_width) {
  // Without its model an item has no body to catch or to see; it stays where it was.
  if (!is_enabled || is_moving) return;
  _set_direction_vector(ball_pos, ball_dir, paddle_area, paddle_pos, paddle_half_width);
  unstash();
  // Once set, later calls return early, so the velocity and shadow are fixed at the first release.
  is_moving = true;
  shadow = std::make_unique<BlockShadow>(*_base, get_name() + "_shadow");
}

void EffectItem::_set_direction_vector(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                                       const std::pair<engine::Vec3, engine::Vec3>& paddle_area,
                                       const engine::Vec3& paddle_pos, double paddle_half_width) {
  if (is_bonus) return;  // keeps falling straight at its initial pace
  // Fallback for every branch below that finds no aim: creep straight along −y.
  direction_vector = engine::Vec3(0.0, -CREEP_SPEED, 0.0);
  const engine::Vec3& low = paddle_area.first;
  const engine::Vec3& high = paddle_area.second;
  const double y_front = low.y;
  // A ball moving parallel to the face never reaches it, so the creep stays.
  if (ball_dir.y == 0.0) return;

  // t is the ball's time, in units of ball_dir, to reach the face plane; m and n are its x and z
  // there. Example: ball at y 10 moving −5 in y with the face at y 0 gives t 2.
  const double t = (y_front - ball_pos.y) / ball_dir.y;
  const double m = ball_pos.x + ball_dir.x * t;
  const double n = ball_pos.z + ball_dir.z * t;
  // Aims only at a crossing ahead in time that lies inside the face's x-z rectangle.
  if (t >= 0.0 && low.x <= m && m <= high.x && low.z <= n && n <= high.z) {
    const engine::Vec3 aim(m, y_front, n);
    const double ball_distance = glm::distance(ball_pos, aim);
    const double item_distance = glm::distance(get_pos(), aim);
    // A ball already on the face or an item already at the aim leaves nothing to time; creep.
    if (ball_distance == 0.0 || item_distance == 0.0) return;
    // The item is given the ball's travel time. Example: ball 20 away at speed 10 gives time 2; an
    // item 8 away moves at 4, times 1.08 as it is nearer, so 4.32.
    const double time = ball_distance / glm::length(ball_dir);
    const double item_speed = item_distance / time;
    const double factor = item_distance <= ball_distance ? AHEAD_FACTOR : BEHIND_FACTOR;
    direction_vector = glm::normalize(aim - get_pos()) * item_speed * factor;
  } else if (_is_over_lapping(paddle_pos, paddle_half_width)) {
    direction_vector = engine::Vec3(0.0, -DASH_SPEED, 0.0);
  }
}

// The paddle counts as a square of side twice paddle_half_width centred on paddle_pos in x and z;
// touching edges count as overlap.
bool EffectItem::_is_over_lapping(const engine::Vec3& paddle_pos, double paddle_half_width) const {
  const engine::Bounds b = bounds();
  const bool x_overlap =
      b.min.x <= paddle_pos.x + paddle_half_width && !(b.max.x < paddle_pos.x - paddle_half_width);
  const bool z_overlap =
      b.min.z <= paddle_pos.z + paddle_half_width && !(b.max.z < paddle_pos.z - paddle_half_width);
  return x_overlap && z_overlap;
}

// The scale swings between 0.95 and 1.05, one cycle every 2π/10 ≈ 0.63 time units.
void EffectItem::pulse_scale(double time) { set_scale(1.0 + 0.05 * std::sin(10.0 * time)); }

void EffectItem::flash_color(double field_min_y, double time) {
  if (!_material) return;
  const double speed = glm::length(direction_vector);
  const double distance = get_y() - field_min_y;
  // The emission is scaled between 1 and 3 times its base.
  if (is_moving && distance < speed * 0.7) {
    const double value = std::sin(10.0 * time) + 2.0;
    _material->emission = (is_bonus ? _bonus_emission : _penalty_emission) * value;
  }
}

// The shadow goes first; on a second call there is no shadow and the handle is empty, so nothing
// happens.
void EffectItem::remove_node() {
  if (shadow) {
    shadow->remove_node();
    shadow.reset();
  }
  if (!is_empty()) engine::NodePath::remove_node();
}

engine::Bounds EffectItem::bounds() const {
  if (is_empty()) return {};
  // When no tight bounds are available, the position stands in as a box of zero size.
  if (auto b = get_tight_bounds()) return *b;
  const engine::Vec3 pos = get_pos();
  return {pos, pos};
}

// Zero whenever the box is a point.
double EffectItem::half_thickness() const {
  const engine::Bounds b = bounds();
  return (b.max.y - b.min.y) / 2.0;
}
