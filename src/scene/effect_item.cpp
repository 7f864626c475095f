// Effect item models, colours and per-frame look.
#include "scene/effect_item.h"

#include <cmath>
#include <string>

#include "play/play_bodies.h"
#include "scene/body_models.h"

// Loads the model for the type's file and hands it to the other constructor, where a failed load
// arrives as an empty handle.
EffectItem::EffectItem(engine::AppBase& base, ItemType _type, int index)
    : EffectItem(base, _type, index, base.loader.load_model(data_path(model_file(_type)))) {}

EffectItem::EffectItem(engine::AppBase& base, ItemType _type, int index, engine::NodePath model)
    : engine::NodePath("effect_item"), type(_type), is_bonus(::is_bonus(_type)), _base(&base) {
  // With an empty model the item stays unattached and is_enabled stays false, so move_start never
  // shows it, model_box gives none, and flash_color returns at once because no material was made.
  if (model.is_empty()) return;
  _model = model;
  // The index keeps names distinct within a stage, ending for example in "_0" or "_99".
  set_name(std::string(nodepath_name(type)) + "_" + std::to_string(index));
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_scale(1.0, 1.0, 1.0);
  _material = std::make_shared<engine::Material>();
  // The material is kept through a shared pointer, so later writes in _set_color and flash_color
  // change the model's look without setting it again.
  model.set_material(_material, 1);
  _set_color();
  // Hidden until move_start unstashes it when its block breaks.
  stash();
  is_enabled = true;
}

std::optional<engine::Bounds> EffectItem::model_box() const {
  if (_model.is_empty()) return std::nullopt;
  return _model.get_tight_bounds();
}

// Bonus items are reddish and penalty items bluish; each also starts from its own base emission,
// which flash_color scales.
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

void EffectItem::move_start() {
  // _has_started makes this happen once, so a shadow removed later is not built again.
  if (!is_enabled || _has_started || is_empty()) return;
  _has_started = true;
  unstash();
  shadow = std::make_unique<BlockShadow>(*_base, get_name() + "_shadow");
}

void EffectItem::follow(const ItemBody& body) {
  if (is_empty()) return;
  set_pos(body.pos);
  set_scale(body.scale);
}

void EffectItem::flash_color(const ItemBody& body, double field_min_y, double time) {
  if (!_material) return;
  if (body.is_flashing(field_min_y)) {
    // sin stays between -1 and 1, so value runs from 1 to 3: a bonus emission of 0.25 swings
    // between 0.25 and 0.75, once about every 0.63 units of play time.
    const double value = std::sin(10.0 * time) + 2.0;
    _material->emission = (is_bonus ? _bonus_emission : _penalty_emission) * value;
  }
}

void EffectItem::remove_node() {
  // The shadow goes first and is reset, so a second call finds none to remove.
  if (shadow) {
    shadow->remove_node();
    shadow.reset();
  }
  if (!is_empty()) engine::NodePath::remove_node();
}
