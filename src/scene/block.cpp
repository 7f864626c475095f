// A block's model, colour by durability and shadow.
#include "scene/block.h"

#include "scene/data_files.h"

namespace {

// The two colours differ only for durability 3, whose ambient is lighter than its diffuse.
struct DurabilityColor {
  engine::Vec4 diffuse;
  engine::Vec4 ambient;
};

// Green, yellow, orange, and red for anything else (4 in the stage maps).
DurabilityColor color_for(int durability) {
  // Durability 0, 5 or a negative value all fall to the default red.
  switch (durability) {
    case 1:
      return {{0.0, 1.0, 0.0, 1.0}, {0.0, 1.0, 0.0, 1.0}};
    case 2:
      return {{1.0, 1.0, 0.0, 1.0}, {1.0, 1.0, 0.0, 1.0}};
    case 3:
      return {{1.0, 0.3, 0.0, 1.0}, {1.0, 0.6, 0.0, 1.0}};
    default:
      return {{1.0, 0.3, 0.3, 1.0}, {1.0, 0.3, 0.3, 1.0}};
  }
}

}  // namespace

Block::Block(engine::AppBase& base, const std::string& name, int durability)
    : Block(base, name, durability, base.loader.load_model(data_path(DataFile::BLOCK_MODEL))) {}

// An empty model returns before set_name and reparenting, so the node stays "block", detached and
// disabled, while name() still gives the name passed in.
Block::Block(engine::AppBase& base, const std::string& name, int durability, engine::NodePath model)
    : engine::NodePath("block"), _name(name), _material(std::make_shared<engine::Material>()) {
  if (model.is_empty()) return;
  set_name(name);
  reparent_to(base.render);
  _model = model;
  model.reparent_to(*this);
  model.set_scale(1.0);
  model.set_material(_material, 1);
  // The colour goes through the shared material set just above, so later calls recolour the block
  // in place.
  show_durability(durability);
  is_enabled = true;
}

std::optional<engine::Bounds> Block::model_box() const {
  if (_model.is_empty()) return std::nullopt;
  return _model.get_tight_bounds();
}

// Each call makes a new BlockShadow in place of any earlier one. It is placed from get_pos(), so
// the block must already be where it will stay.
void Block::put_shadow(engine::AppBase& base, const engine::Vec3& shadow_vector, const engine::Vec3& walls,
                       const engine::Vec3& front_pos) {
  shadow = std::make_unique<BlockShadow>(base, "s_" + _name);
  shadow->put_shadow(get_pos(), shadow_vector, walls, front_pos);
}

void Block::remove_node() {
  // A block whose put_shadow was never called has no shadow, and only its own node is removed.
  if (shadow) shadow->remove_node();
  engine::NodePath::remove_node();
}

// Only the material changes, so this can run again each time a hit lowers the durability.
void Block::show_durability(int durability) {
  const DurabilityColor color = color_for(durability);
  _material->diffuse = color.diffuse;
  _material->ambient = color.ambient;
}
