// Text labels: a frame card (when it shows) beneath a text node placed at the text offset.
#include "engine/gui/label.h"

#include "engine/gui/gui_geom.h"

namespace engine::gui {
namespace {

// The options struct is the label's single record of its settings; each setter writes into opts
// and then re-applies whatever depends on that setting.
class LabelCore : public WidgetCore {
 public:
  explicit LabelCore(EngineContext& context) : text(context, "text") {}
  LabelOptions opts;
  NodePath frame;
  TextNode text;

  // An explicit frame size wins; otherwise the frame follows the text's tight bounds, so it must
  // be rebuilt whenever the text, its scale or its font changes.
  Vec4 frame_size() const override {
    if (opts.frame_size) return *opts.frame_size;
    return text_box();
  }

  // The text's box in the label's units, or nothing-sized at the text origin.
  Vec4 text_box() const {
    // Tight bounds are read on x and z because the GUI lies in the x/z plane. When there are no
    // bounds the box collapses to the text origin, e.g. text_pos (0.2, -0.1) gives (0.2, 0.2,
    // -0.1, -0.1).
    auto b = text.get_tight_bounds();
    if (!b) return Vec4(opts.text_pos.x, opts.text_pos.x, opts.text_pos.y, opts.text_pos.y);
    return Vec4(b->min.x, b->max.x, b->min.z, b->max.z);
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
    // The offset's second component goes to z, the vertical axis of the GUI plane.
    text.set_pos(opts.text_pos.x, 0.0, opts.text_pos.y);
    text.set_text(opts.text);
  }

  // An invisible frame has no geometry, so it neither draws nor widens tight bounds.
  void apply_frame() {
    if (opts.frame_color.a <= 0.0) {
      frame.set_geom(nullptr);
      return;
    }
    set_shape(frame, make_rect_geom(frame_size(), opts.frame_color), opts.frame_color.a);
  }
};

LabelCore& label_core(const Label& l) { return *static_cast<LabelCore*>(widget_core_of(l.node())); }

}  // namespace

Label Label::of(const NodePath& node) {
  Label handle;
  if (dynamic_cast<const LabelCore*>(widget_core_of(node.node())) != nullptr)
    static_cast<NodePath&>(handle) = node;
  return handle;
}

Label::Label(EngineContext& context, const NodePath& parent, const LabelOptions& options) {
  auto core = std::make_shared<LabelCore>(context);
  core->opts = options;
  NodePath::operator=(make_widget_node(context, "label", core, parent));
  // The frame is attached before the text is reparented, so the text comes later in scene-graph
  // order and draws over the frame. Text is applied before the frame because a hugging frame is
  // measured from the text.
  core->frame = attach_new_node("frame");
  core->text.reparent_to(*this);
  core->apply_text();
  core->apply_frame();
  set_scale(options.scale);
  set_pos(options.pos);
}

void Label::set_text(const std::string& utf8) const {
  auto& c = label_core(*this);
  c.opts.text = utf8;
  c.text.set_text(utf8);
  // A fixed frame does not depend on the text, so only a hugging frame is rebuilt.
  if (!c.opts.frame_size) c.apply_frame();
}

const std::string& Label::get_text() const { return label_core(*this).opts.text; }

void Label::set_text_color(const Vec4& color) const {
  auto& c = label_core(*this);
  c.opts.text_fg = color;
  // A colour change leaves the text's bounds alone, so the frame is not rebuilt.
  c.text.set_text_color(color);
}

Vec4 Label::get_text_color() const { return label_core(*this).opts.text_fg; }

void Label::set_text_shadow(const std::optional<Vec4>& color) const {
  auto& c = label_core(*this);
  c.opts.text_shadow = color;
  // Re-applies every text setting, the text itself included, but not the frame.
  c.apply_text();
}

void Label::set_text_scale(double s) const {
  auto& c = label_core(*this);
  c.opts.text_scale = s;
  // Scale and font change the text's bounds, so the frame is rebuilt after the text.
  c.apply_text();
  c.apply_frame();
}

double Label::get_text_scale() const { return label_core(*this).opts.text_scale; }

void Label::set_font(std::shared_ptr<Font> font) const {
  auto& c = label_core(*this);
  c.opts.font = std::move(font);
  c.apply_text();
  c.apply_frame();
}

void Label::set_frame_color(const Vec4& color) const {
  auto& c = label_core(*this);
  c.opts.frame_color = color;
  c.apply_frame();
}

Vec4 Label::get_frame_color() const { return label_core(*this).opts.frame_color; }

void Label::set_frame_size(const std::optional<Vec4>& frame) const {
  auto& c = label_core(*this);
  // Passing no size makes the frame hug the text again.
  c.opts.frame_size = frame;
  c.apply_frame();
}

TextNode Label::get_text_node() const { return label_core(*this).text; }

}  // namespace engine::gui
