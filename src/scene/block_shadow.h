// The shadow of a block (placed once when the stage is set up) or of a falling item (placed every
// frame, pulsing with the item). A card on the right wall, the floor or the back wall.
#pragma once

#include <optional>
#include <string>

#include "engine/app_base.h"
#include "engine/node.h"
#include "scene/shadow_surface.h"

struct FieldBox;
class FrontPlane;

// Where a falling item's card lies, and the ratio its size pulses around.
struct ItemShadowSpot {
  ShadowPlacement placement;
  double size_ratio = 0.0;
};

class BlockShadow : public engine::NodePath {
 public:
  BlockShadow(engine::AppBase& base, const std::string& name);

  static ShadowPlacement get_right_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                     double plane);
  static ShadowPlacement get_floor_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                double plane);
  static ShadowPlacement get_back_wall_intersection(const engine::Vec3& pos, const engine::Vec3& vector,
                                                    double plane);
  // The nearest of the three for `pos`; `walls` carries the right wall's x, the back wall's y and
  // the floor's z.
  static ShadowPlacement choose_surface(const engine::Vec3& pos, const engine::Vec3& vector,
                                        const engine::Vec3& walls);

  // The card of an item falling at `pos`, on the nearest surface; none once that place is in front
  // of the box's open face, where nothing receives a shadow: the item's shadow is then taken away
  // for good.
  static std::optional<ItemShadowSpot> place_item_shadow(const engine::Vec3& pos, const engine::Vec3& vector,
                                                         const FieldBox& field,
                                                         const FrontPlane& front_plane);

  // Places a block's shadow once: on the nearest surface, sized by the block's distance from the
  // front plane (`front_pos` is where the block's line meets it).
  void put_shadow(const engine::Vec3& block_pos, const engine::Vec3& shadow_vector, const engine::Vec3& walls,
                  const engine::Vec3& front_pos);

  // An item's shadow swells and shrinks around ratio x 4 in step with the item's own pulse;
  // time is the game's play clock.
  void pulse_scale(double ratio, double time);

  bool is_enabled = false;
};
