// The translucent background card every full-window screen and corner panel stands on, and the
// screens' lines of text.
#include "screens/screen_node_path.h"

// The context is kept as a pointer so that every label later made through context() uses the same
// application's context as the screen that holds it.
ScreenNodePath::ScreenNodePath(engine::EngineContext& context, const engine::NodePath& parent,
                               const engine::Vec4& frame_size, const engine::Vec4& bg_color)
    : engine::NodePath("screen_node_path"), _context(&context) {
  reparent_to(parent);
  engine::CardMaker cm("card");
  // The frame's four parts go to the card in the order x, y, z, w, so the default Vec4(-3, 3, -1,
  // 1) gives a card 6 wide and 2 tall about the node's origin.
  cm.set_frame(frame_size.x, frame_size.y, frame_size.z, frame_size.w);
  engine::NodePath card = cm.generate();
  card.reparent_to(*this);  // the first child, so drawn beneath every widget
  // Transparency must be on for the alpha of bg_color (0.5 by default) to blend the card over the
  // scene rather than draw it solid.
  card.set_transparency(true);
  card.set_color(bg_color);
}

engine::gui::Label screen_label(const ScreenNodePath& screen, const std::string& text,
                                const ScreenTextStyle& style, engine::TextAlign align,
                                const engine::Vec3& pos) {
  // No widget scale is given here, so the line's size comes from style.text_scale alone; the
  // shadow is black when style.shadow is set and absent otherwise.
  return engine::gui::Label(
      screen.context(), screen,
      {.text = text,
       .text_scale = style.text_scale,
       .text_fg = style.color,
       .text_shadow = style.shadow ? std::optional(engine::Vec4(0.0, 0.0, 0.0, 1.0)) : std::nullopt,
       .text_align = align,
       .pos = pos,
       .font = style.font});
}

engine::gui::Label centred_label(const ScreenNodePath& screen, const std::string& text,
                                 const ScreenTextStyle& style, double z) {
  return screen_label(screen, text, style, engine::TextAlign::CENTER, engine::Vec3(0.0, 0.0, z));
}
