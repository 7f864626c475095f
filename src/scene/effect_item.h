// An item hidden inside a block, as it is seen: hidden until its block breaks, then falling with
// a gentle throb of its size and, near the open face, a glow; its shadow follows it on the walls.
// Its flight and its catch are the play world's item (play_bodies.h).
#pragma once

#include <memory>
#include <optional>

#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"
#include "play/item_type.h"
#include "scene/block_shadow.h"

struct ItemBody;

class EffectItem : public engine::NodePath {
 public:
  // Creates the item hidden; `index` ends its node name (0, 1, ... for guaranteed items, 99 for a
  // chance one) so names stay unique within a stage.
  EffectItem(engine::AppBase& base, ItemType type, int index);
  // Takes an already loaded model (empty: as if loading had failed).
  EffectItem(engine::AppBase& base, ItemType type, int index, engine::NodePath model);

  // The model's own box, which the play world's items of this kind take; none without a model.
  std::optional<engine::Bounds> model_box() const;

  // Shows the falling item and gives it its shadow, once: a shadow that went at the open face
  // does not come back.
  void move_start();
  // Stands and sizes the picture as the body is.
  void follow(const ItemBody& body);
  // Glows brighter and dimmer, on the play clock, while the body is near the open face.
  void flash_color(const ItemBody& body, double field_min_y, double time);

  // Removes the item's shadow, if any, and the item; the handle becomes empty.
  void remove_node();

  bool is_enabled = false;
  ItemType type;
  bool is_bonus;
  std::unique_ptr<BlockShadow> shadow;  // from the release on, until it falls in front of the field
  engine::Vec3 shadow_vector{0.0};

 private:
  void _set_color();

  engine::Vec4 _bonus_emission{0.25, 0.25, 0.25, 1.0};
  engine::Vec4 _penalty_emission{0.2, 0.2, 0.2, 1.0};
  engine::AppBase* _base;
  engine::NodePath _model;
  std::shared_ptr<engine::Material> _material;
  bool _has_started = false;
};
