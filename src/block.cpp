// A block's model, colour by durability, collision answer and hit counting.
#include "block.h"

#include "ball.h"
#include "data_files.h"

namespace {

struct DurabilityColor {
  engine::Vec4 diffuse;
  engine::Vec4 ambient;
};

// Green, yellow, orange, and red for anything else (4 in the stage maps).
DurabilityColor color_for(int durability) {
  // Durability 4, and any other value above 3 or below 1, falls through to red.
  switch (durability) {
    case 1:
      return {{0.0, 1.0, 0.0, 1.0}, {0.0, 1.0, 0.0, 1.0}};
    case 2:
      return {{1.0, 1.0, 0.0, 1.0}, {1.0, 1.0, 0.0, 1.0}};
    case 3:
      // Orange is the one colour whose ambient (0.6 green) differs from its diffuse (0.3 green).
      return {{1.0, 0.3, 0.0, 1.0}, {1.0, 0.6, 0.0, 1.0}};
    default:
      return {{1.0, 0.3, 0.3, 1.0}, {1.0, 0.3, 0.3, 1.0}};
  }
}

}  // namespace

Block::Block(engine::AppBase& base, const std::string& name, int durability)
    : Block(base, name, durability, base.loader.load_model(data_path(DataFile::BLOCK_MODEL))) {}

Block::Block(engine::AppBase& base, const std::string& name, int durability, engine::NodePath model)
    : engine::NodePath("block"),
      durability(durability),
      _name(name),
      _material(std::make_shared<engine::Material>()) {
  // With no model, _name keeps the given name even though the node stays named "block", so a later
  // shadow is still named from the given name.
  if (model.is_empty()) return;
  set_name(name);
  reparent_to(base.render);
  model.reparent_to(*this);
  model.set_scale(1.0);
  model.set_material(_material, 1);
  // The colour is set from the starting durability before the block counts as enabled.
  _change_color();
  is_enabled = true;
}

std::optional<Reflection> Block::get_collision_and_reflection(const Ball& ball,
                                                              const engine::Vec3& next_pos) const {
  // A removed block has an empty handle, so it answers no hit before any bounds are read.
  if (is_empty()) return std::nullopt;
  return get_collision_and_reflection(ball.sweep(), next_pos);
}

std::optional<Reflection> Block::get_collision_and_reflection(const SphereSweep& sweep,
                                                              const engine::Vec3& next_pos) const {
  if (is_empty()) return std::nullopt;
  const auto box = get_tight_bounds();
  if (!box) return std::nullopt;
  const double length = glm::length(next_pos - sweep.position);

  // By kind of feature, not by time: a corner met anywhere in this frame's travel wins.
  std::optional<ContactHit> hit = get_corner_collision_point_and_normal(sweep, *box, length);
  // Only the corner and edge tests get this frame's travel length. The face test takes the box
  // alone.
  if (!hit) hit = get_edge_collision_point_and_normal(sweep, *box, length);
  if (!hit) hit = get_surface_collision_point_and_normal(sweep, *box);
  if (!hit) return std::nullopt;
  // The reflected velocity is computed from the incoming velocity and the normal of the feature
  // that was hit.
  return Reflection{hit->point, get_bounce_direction(sweep.velocity, hit->normal)};
}

void Block::put_shadow(engine::AppBase& base, const engine::Vec3& shadow_vector, const engine::Vec3& walls,
                       const engine::Vec3& front_pos) {
  // Each call builds a new shadow and places it once. A second call replaces the pointer.
  shadow = std::make_unique<BlockShadow>(base, "s_" + _name);
  shadow->put_shadow(get_pos(), shadow_vector, walls, front_pos);
}

void Block::on_ball_hit(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                        const std::pair<engine::Vec3, engine::Vec3>& paddle_plane,
                        const engine::Vec3& paddle_pos, double paddle_half_width, const SoundMap& sounds) {
  // Example: durability 2 drops to 1, so the block turns green and plays the hit sound. The next
  // hit drops it to 0 and breaks it.
  --durability;
  if (durability < 1) {
    // The item starts from the contact point with the ball's post-bounce velocity, before the
    // block leaves the scene.
    if (effect_item) effect_item->move_start(ball_pos, ball_dir, paddle_plane, paddle_pos, paddle_half_width);
    remove_node();
    play_sound(sounds, SoundScene::SE_DESTROY_BLOCK);
  } else {
    _change_color();
    play_sound(sounds, SoundScene::SE_HIT_BLOCK);
  }
}

void Block::remove_node() {
  // The shadow is removed first, when put_shadow ever made one, and then the block's own node.
  if (shadow) shadow->remove_node();
  engine::NodePath::remove_node();
}

void Block::_change_color() {
  const DurabilityColor color = color_for(durability);
  _material->diffuse = color.diffuse;
  _material->ambient = color.ambient;
}
