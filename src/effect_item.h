// An item hidden inside a block. When the block breaks it is released and flies toward the
// field's open face: a bonus straight ahead at a steady pace, a penalty aimed at where the ball
// will arrive and timed to get there with it. Caught by the paddle it takes effect at once.
#pragma once

#include <memory>
#include <utility>

#include "block_shadow.h"
#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"
#include "item_type.h"

class EffectItem : public engine::NodePath {
 public:
  // Creates the item hidden; `index` ends its node name (0, 1, ... for guaranteed items, 99 for a
  // chance one) so names stay unique within a stage.
  EffectItem(engine::AppBase& base, ItemType type, int index);
  // Takes an already loaded model (empty: as if loading had failed).
  EffectItem(engine::AppBase& base, ItemType type, int index, engine::NodePath model);

  // Releases the item from its broken block: `ball_pos` is where the ball hit, `ball_dir` the
  // ball's velocity after the bounce, `paddle_area` the open face's corners (min x, min y, min z)
  // and (max x, min y, max z).
  void move_start(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                  const std::pair<engine::Vec3, engine::Vec3>& paddle_area, const engine::Vec3& paddle_pos,
                  double paddle_half_width);

  // A gentle throb of the item's size, in step with its shadow's. Both follow the game's play
  // clock (`time`), not the wall clock: the size decides catches, so a replay must see the same.
  void pulse_scale(double time);
  // Glows brighter and dimmer once the item is less than 0.7 s from the open face.
  void flash_color(double field_min_y, double time);

  // Removes the item's shadow, if any, and the item; the handle becomes empty.
  void remove_node();

  // The item's box in world coordinates, read afresh on each call (the item hangs under the scene
  // root). An item without a model is a point at its position.
  engine::Bounds bounds() const;
  double min_x() const { return bounds().min.x; }
  double max_x() const { return bounds().max.x; }
  double min_y() const { return bounds().min.y; }
  double max_y() const { return bounds().max.y; }
  double min_z() const { return bounds().min.z; }
  double max_z() const { return bounds().max.z; }
  double half_thickness() const;

  bool is_enabled = false;
  bool is_moving = false;
  ItemType type;
  bool is_bonus;
  engine::Vec3 direction_vector{0.0, -10.0, 0.0};
  std::unique_ptr<BlockShadow> shadow;  // from the release on, until it falls in front of the field
  engine::Vec3 shadow_vector{0.0};

 private:
  void _set_color();
  void _set_direction_vector(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                             const std::pair<engine::Vec3, engine::Vec3>& paddle_area,
                             const engine::Vec3& paddle_pos, double paddle_half_width);
  bool _is_over_lapping(const engine::Vec3& paddle_pos, double paddle_half_width) const;

  engine::Vec4 _bonus_emission{0.25, 0.25, 0.25, 1.0};
  engine::Vec4 _penalty_emission{0.2, 0.2, 0.2, 1.0};
  engine::AppBase* _base;
  std::shared_ptr<engine::Material> _material;
};
