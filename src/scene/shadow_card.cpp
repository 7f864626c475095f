// Building the cards of shadows and of the reach marker.
#include "scene/shadow_card.h"

bool build_textured_card(const engine::NodePath& root, engine::AppBase& base, double half,
                         const std::string& texture_path) {
  engine::CardMaker maker("card");
  // A square of side 2 * half centred on the root: half 1 gives a 2 by 2 card.
  maker.set_frame(-half, half, -half, half);
  maker.generate().reparent_to(root);
  auto texture = base.loader.load_texture(texture_path);
  // The card is already under the root, but on failure the root stays unattached, so nothing is
  // drawn.
  if (!texture) return false;
  root.set_texture(texture);
  root.reparent_to(base.render);
  root.set_transparency(true);
  root.set_alpha_scale(1.0);
  return true;
}
