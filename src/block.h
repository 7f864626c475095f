// One breakable block: a box whose colour shows how many more hits it takes. It answers whether
// this frame's step of the ball meets it (corners first, then edges, then faces), and counts a
// hit, breaking with its sound when none are left.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "block_shadow.h"
#include "collision_detection.h"
#include "effect_item.h"
#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"
#include "sound_map.h"

class Ball;

class Block : public engine::NodePath {
 public:
  // Loads "models/block.glb". A model that cannot be loaded leaves the block detached, named
  // "block" and disabled.
  Block(engine::AppBase& base, const std::string& name, int durability);
  // Takes an already loaded model (empty: as if loading had failed).
  Block(engine::AppBase& base, const std::string& name, int durability, engine::NodePath model);

  bool is_enabled = false;
  int durability;
  std::unique_ptr<BlockShadow> shadow;
  std::shared_ptr<EffectItem> effect_item;

  // Creates the block's shadow "s_" + name and places it once: walls carries the right wall's x,
  // the back wall's y and the floor's z, front_pos is where the block's line along the shadow
  // direction meets the front plane.
  void put_shadow(engine::AppBase& base, const engine::Vec3& shadow_vector, const engine::Vec3& walls,
                  const engine::Vec3& front_pos);

  // Absent once the block has been removed; its bounds are not read then.
  std::optional<Reflection> get_collision_and_reflection(const Ball& ball,
                                                         const engine::Vec3& next_pos) const;
  // The same for a ball already read once for all the blocks of a frame.
  std::optional<Reflection> get_collision_and_reflection(const SphereSweep& ball,
                                                         const engine::Vec3& next_pos) const;

  // ball_pos: the contact point; ball_dir: the ball's velocity after the bounce; paddle_plane: the
  // corners (min x, min y, min z) and (max x, min y, max z) of the field's front face.
  void on_ball_hit(const engine::Vec3& ball_pos, const engine::Vec3& ball_dir,
                   const std::pair<engine::Vec3, engine::Vec3>& paddle_plane, const engine::Vec3& paddle_pos,
                   double paddle_half_width, const SoundMap& sounds);

  // Takes the block (and its shadow) out of the scene; the handle is empty afterwards.
  void remove_node();

  const std::string& name() const { return _name; }
  const engine::Material& material() const { return *_material; }

 private:
  void _change_color();

  std::string _name;
  std::shared_ptr<engine::Material> _material;
};
