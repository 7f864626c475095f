// One breakable block as it is seen: a box whose colour shows how many more hits it takes, with
// its shadow on the walls. Its hits and its breaking are the play world's block (play_bodies.h).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/app_base.h"
#include "engine/geom.h"
#include "engine/node.h"
#include "scene/block_shadow.h"

class Block : public engine::NodePath {
 public:
  // Loads "models/block.glb". A model that cannot be loaded leaves the block detached, named
  // "block" and disabled.
  Block(engine::AppBase& base, const std::string& name, int durability);
  // Takes an already loaded model (empty: as if loading had failed).
  Block(engine::AppBase& base, const std::string& name, int durability, engine::NodePath model);

  bool is_enabled = false;
  std::unique_ptr<BlockShadow> shadow;

  // The model's own box, which the play world's blocks take; none without a model.
  std::optional<engine::Bounds> model_box() const;

  // Creates the block's shadow "s_" + name and places it once: walls carries the right wall's x,
  // the back wall's y and the floor's z, front_pos is where the block's line along the shadow
  // direction meets the front plane.
  void put_shadow(engine::AppBase& base, const engine::Vec3& shadow_vector, const engine::Vec3& walls,
                  const engine::Vec3& front_pos);

  // Green, yellow, orange, and red for anything more.
  void show_durability(int durability);

  // Takes the block (and its shadow) out of the scene; the handle is empty afterwards.
  void remove_node();

  const std::string& name() const { return _name; }
  const engine::Material& material() const { return *_material; }

 private:
  std::string _name;
  engine::NodePath _model;
  std::shared_ptr<engine::Material> _material;
};
