// Text buttons: a bevelled frame (raised, sunken while pressed) with a text on it.
#include "engine/gui/text_button.h"

#include "engine/gui/button_core.h"
#include "engine/gui/gui_geom.h"

namespace engine::gui {
namespace {

// Room around the text when the frame hugs it, in button units.
constexpr double HUG_MARGIN = 0.2;

// Keeps the button's whole option set alongside its frame and text nodes, so the setters below can
// change one option and redraw the frame from all of them.
class TextButtonCore : public ButtonCore {
 public:
  explicit TextButtonCore(EngineContext& context) : text(context, "text") {}
  TextButtonOptions opts;
  NodePath frame;
  TextNode text;

  // Without a frame size, the frame hugs the text's tight bounds grown by the margin plus the
  // border. Text bounds x -1..1, z -0.3..0.7 with border 0.1 give (-1.3, 1.3, -0.6, 1.0). Text
  // with no bounds (empty) gets a 0.4-wide square around the origin.
  Vec4 region() const override {
    if (opts.frame_size) return *opts.frame_size;
    auto b = text.get_tight_bounds();
    if (!b) return Vec4(-HUG_MARGIN, HUG_MARGIN, -HUG_MARGIN, HUG_MARGIN);
    const double m = HUG_MARGIN + opts.border_width;
    return Vec4(b->min.x - m, b->max.x + m, b->min.z - m, b->max.z + m);
  }

  void draw_frame(bool sunken) {
    // A frame colour with alpha zero or below leaves the frame node with no geometry at all.
    if (opts.frame_color.a <= 0.0) {
      frame.set_geom(nullptr);
      return;
    }
    set_shape(frame, make_bevel_geom(region(), opts.border_width, opts.frame_color, sunken),
              opts.frame_color.a);
  }

  void apply_text() {
    text.set_font(opts.font);
    text.set_align(opts.text_align);
    text.set_text_scale(opts.text_scale);
    text.set_text_color(opts.text_fg);
    if (opts.text_shadow)
      text.set_shadow_color(*opts.text_shadow);
    else
      text.clear_shadow();
    text.set_pos(opts.text_pos.x, 0.0, opts.text_pos.y);
    text.set_text(opts.text);
  }

 protected:
  // The base class does its part first; then the bevel is redrawn sunken while down and raised
  // when up.
  void show_pressed(bool down) override {
    ButtonCore::show_pressed(down);
    draw_frame(down);
  }
};

}  // namespace

// The handle stays empty unless the node's core really is a TextButtonCore, which the unchecked
// cast in core<>() relies on.
TextButton TextButton::of(const NodePath& node) {
  TextButton handle;
  if (dynamic_cast<const TextButtonCore*>(widget_core_of(node.node())) != nullptr)
    static_cast<NodePath&>(handle) = node;
  return handle;
}

TextButton::TextButton(EngineContext& context, const NodePath& parent, const TextButtonOptions& options) {
  auto core = std::make_shared<TextButtonCore>(context);
  core->opts = options;
  core->command = options.command;
  core->state = options.state;
  NodePath::operator=(make_widget_node(context, "text_button", core, parent));
  core->content = attach_new_node("content");
  core->frame = core->content.attach_new_node("frame");
  core->text.reparent_to(core->content);
  core->apply_text();
  // Drawn after apply_text because a hugging region() measures the text's bounds.
  core->draw_frame(false);
  set_scale(options.scale);
  set_pos(options.pos);
}

void TextButton::set_text(const std::string& utf8) const {
  auto& c = core<TextButtonCore>();
  c.opts.text = utf8;
  c.text.set_text(utf8);
  // Only a hugging frame depends on the text, so only then is it redrawn, keeping the pressed look
  // through pressed_inside.
  if (!c.opts.frame_size) c.draw_frame(c.pressed_inside);
}

const std::string& TextButton::get_text() const { return core<TextButtonCore>().opts.text; }

void TextButton::set_text_color(const Vec4& color) const {
  auto& c = core<TextButtonCore>();
  c.opts.text_fg = color;
  c.text.set_text_color(color);
}

}  // namespace engine::gui
