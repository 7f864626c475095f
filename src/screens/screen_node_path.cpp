// The translucent background card every full-window screen and corner panel stands on.
#include "screens/screen_node_path.h"

ScreenNodePath::ScreenNodePath(const engine::NodePath& parent, const engine::Vec4& frame_size,
                               const engine::Vec4& bg_color)
    : engine::NodePath("screen_node_path") {
  reparent_to(parent);
  engine::CardMaker cm("card");
  cm.set_frame(frame_size.x, frame_size.y, frame_size.z, frame_size.w);
  engine::NodePath card = cm.generate();
  card.reparent_to(*this);  // the first child, so drawn beneath every widget
  card.set_transparency(true);
  card.set_color(bg_color);
}
