// Scrolled frames: a frame card, a clipping node holding the canvas, and a vertical scroll bar
// (trough and thumb) along the right edge that exists only while the canvas is taller than the
// frame. The canvas's top-left corner lies at the frame's top-left corner at value 0.
#include "engine/gui/scrolled_frame.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/gui_geom.h"
#include "engine/gui/repeat_timer.h"

namespace engine::gui {
namespace {

// Example: a frame 1 high over a canvas 40 high gives a ratio of 0.025, which is raised to 0.05,
// so the thumb is 0.05 long.
constexpr double MIN_THUMB_FRACTION = 0.05;  // of the bar's length, so the thumb stays grabbable
constexpr double BAR_BORDER_FRACTION = 0.2;  // bevel of the thumb, as a part of the bar's width

class ScrolledFrameCore : public WidgetCore {
 public:
  explicit ScrolledFrameCore(EngineContext& context) : events(context) {}
  ScrolledFrameOptions opts;
  NodePath frame_card, clip, canvas, bar, bar_thumb;
  double value = 0.0;
  EventOwner events;
  // OTHER marks a press that is not a left press in the bar; drag and held then do nothing until
  // the release.
  enum class Mode { NONE, OTHER, DRAG, PAGE } mode = Mode::NONE;
  double drag_offset = 0.0;
  int page_dir = 0;
  RepeatTimer repeat;
  bool repeat_started = false;

  Vec4 frame_size() const override { return opts.frame_size; }
  // The whole frame reacts to the pointer, so presses on the canvas area also belong to the frame.
  std::optional<Vec4> pointer_region() const override { return opts.frame_size; }

  double frame_height() const { return opts.frame_size.w - opts.frame_size.z; }
  double canvas_height() const { return opts.canvas_size.w - opts.canvas_size.z; }
  // Strictly taller: a canvas exactly as tall as the frame shows no bar.
  bool has_bar() const { return canvas_height() > frame_height(); }
  Vec4 bar_rect() const {
    const Vec4& f = opts.frame_size;
    return Vec4(f.y - opts.scroll_bar_width, f.y, f.z, f.w);
  }
  double thumb_length() const {
    // The thumb's share of the bar equals the visible share of the canvas. Example: frame 1,
    // canvas 4 gives 0.25. Without a bar the ratio is at least 1 and is clamped to a full-length
    // thumb.
    const double len = frame_height() * std::clamp(frame_height() / canvas_height(), MIN_THUMB_FRACTION, 1.0);
    return len;
  }
  // Top of the thumb, in frame units.
  double thumb_top() const { return opts.frame_size.w - value * (frame_height() - thumb_length()); }

  void layout() {
    const Vec4& f = opts.frame_size;
    const Vec4& c = opts.canvas_size;
    const bool bar_on = has_bar();
    // While the bar shows, the clip stops at the bar's left edge so the canvas never draws under
    // it.
    clip.node()->clip_rect = Vec4(f.x, bar_on ? f.y - opts.scroll_bar_width : f.y, f.z, f.w);
    const double travel = bar_on ? canvas_height() - frame_height() : 0.0;
    // x aligns the canvas's left edge with the frame's; z raises the canvas by value times travel.
    // Example: frame top 0.5, canvas -1..1, travel 1: value 0 gives z -0.5 (canvas top at 0.5),
    // value 1 gives z 0.5 (canvas bottom at -0.5, the frame's bottom).
    canvas.set_pos(f.x - c.x, 0.0, f.w - c.w + value * travel);
    if (!bar_on) {
      bar.stash();
      return;
    }
    bar.unstash();
    const Vec4 br = bar_rect();
    const double top = thumb_top();
    // The thumb's geometry is rebuilt on every layout, since its length and place depend on the
    // sizes and the value.
    set_shape(
        bar_thumb,
        make_bevel_geom(Vec4(br.x, br.y, top - thumb_length(), top),
                        opts.scroll_bar_width * BAR_BORDER_FRACTION, Vec4(0.75, 0.75, 0.75, 1.0), false),
        1.0);
  }

  void set_value(double v) {
    // Every change of value passes through here, so the value stays within 0..1 and the nodes
    // follow it at once.
    value = std::clamp(v, 0.0, 1.0);
    layout();
  }

  bool in_bar(const Vec2& p) const { return has_bar() && rect_contains(bar_rect(), p); }
  // Checks only the height; callers first test in_bar for the horizontal extent.
  bool on_thumb(const Vec2& p) const { return p.y <= thumb_top() && p.y >= thumb_top() - thumb_length(); }
  // One step of paging moves by one frame's height of canvas.
  double page_step() const { return frame_height() / (canvas_height() - frame_height()); }

  void page_towards(const Vec2& p) {
    // Paging stops once the thumb reaches the pointer, or when the pointer lies on the other side
    // of the thumb than the press chose.
    if (page_dir == 0 || on_thumb(p)) return;
    const bool below = p.y < thumb_top() - thumb_length();
    if (below != (page_dir > 0)) return;
    set_value(value + page_dir * page_step());
  }

  void press(const std::string& button, const Vec2& local) override {
    // Every press first resets the mode, so a press with another button or outside the bar ends
    // any drag or paging.
    mode = Mode::OTHER;
    if (button != key_name(Key::MOUSE1) || !in_bar(local)) return;
    if (on_thumb(local)) {
      mode = Mode::DRAG;
      // Keeps the distance from the grab point to the thumb's top so the thumb does not jump under
      // the pointer.
      drag_offset = thumb_top() - local.y;
      return;
    }
    mode = Mode::PAGE;
    // A press below the thumb pages down (the value grows); above it, up.
    page_dir = local.y < thumb_top() ? 1 : -1;
    page_towards(local);
    repeat_started = false;
  }

  void drag(const Vec2& local, bool inside) override {
    (void)inside;
    if (mode != Mode::DRAG) return;
    const double travel = frame_height() - thumb_length();
    if (travel <= 0.0) return;
    // Inverts thumb_top: with the thumb's top at local.y + offset, the value is (frame top - that)
    // / travel, clamped by set_value.
    set_value((opts.frame_size.w - (local.y + drag_offset)) / travel);
  }

  void held(double now, const Vec2& local, bool inside) override {
    if (mode != Mode::PAGE) return;
    // The first held call only starts the timer, so the first repeat comes a full delay after it.
    if (!repeat_started) {
      repeat.start(now);
      repeat_started = true;
      return;
    }
    // Repeats due while the pointer is outside the widget or the bar are still consumed by due but
    // do nothing.
    for (int n = repeat.due(now); n > 0 && inside && in_bar(local); --n) page_towards(local);
  }

  void release(const std::string& button, const Vec2& local, bool inside) override {
    (void)button, (void)local, (void)inside;
    // A release of any button ends dragging and paging.
    mode = Mode::NONE;
  }
};

ScrolledFrameCore& frame_core(const ScrolledFrame& f) {
  return *static_cast<ScrolledFrameCore*>(widget_core_of(f.node()));
}

}  // namespace

ScrolledFrame ScrolledFrame::of(const NodePath& node) {
  ScrolledFrame handle;
  if (dynamic_cast<const ScrolledFrameCore*>(widget_core_of(node.node())) != nullptr)
    static_cast<NodePath&>(handle) = node;
  return handle;
}

ScrolledFrame::ScrolledFrame(EngineContext& context, const NodePath& parent,
                             const ScrolledFrameOptions& options) {
  auto core = std::make_shared<ScrolledFrameCore>(context);
  core->opts = options;
  NodePath::operator=(make_widget_node(context, "scrolled_frame", core, parent));
  // Children are attached in drawing order: the card, then the clipped canvas, then the bar, so
  // the bar draws over the canvas.
  core->frame_card = attach_new_node("frame");
  // A fully transparent frame colour gets no card geometry at all.
  if (options.frame_color.a > 0.0)
    set_shape(core->frame_card, make_rect_geom(options.frame_size, options.frame_color),
              options.frame_color.a);
  core->clip = attach_new_node("clip");
  core->canvas = core->clip.attach_new_node("canvas");
  core->bar = attach_new_node("vertical_scroll_bar");
  auto trough = core->bar.attach_new_node("trough");
  // The trough is built once from the construction sizes; only the thumb is rebuilt later.
  set_shape(trough, make_rect_geom(core->bar_rect(), Vec4(0.35, 0.35, 0.35, 1.0)), 1.0);
  core->bar_thumb = core->bar.attach_new_node("thumb");
  // Layout works in the widget's own units, so it does not depend on the scale and position set
  // after it.
  core->layout();
  set_scale(options.scale);
  set_pos(options.pos);
}

NodePath ScrolledFrame::get_canvas() const { return frame_core(*this).canvas; }

void ScrolledFrame::set_canvas_size(const Vec4& canvas) const {
  auto& c = frame_core(*this);
  c.opts.canvas_size = canvas;
  // Re-applying the current value re-clamps it and re-lays out, so the bar appears or vanishes
  // with the new size and the view keeps its fraction.
  c.set_value(c.value);
}

Vec4 ScrolledFrame::get_canvas_size() const { return frame_core(*this).opts.canvas_size; }
bool ScrolledFrame::has_vertical_scroll_bar() const { return frame_core(*this).has_bar(); }
double ScrolledFrame::get_vertical_value() const { return frame_core(*this).value; }
void ScrolledFrame::set_vertical_value(double v) const { frame_core(*this).set_value(v); }

void ScrolledFrame::scroll_vertical(double amount) const {
  auto& c = frame_core(*this);
  // set_vertical_value, unlike this, changes the value even without a bar.
  if (c.has_bar()) c.set_value(c.value + amount);
}

void ScrolledFrame::accept(const std::string& event, EventHandler handler) const {
  // Bindings go to the frame's own EventOwner, made with the context in the core's constructor.
  frame_core(*this).events.accept(event, std::move(handler));
}
void ScrolledFrame::ignore(const std::string& event) const { frame_core(*this).events.ignore(event); }
void ScrolledFrame::ignore_all() const { frame_core(*this).events.ignore_all(); }
bool ScrolledFrame::is_accepting(const std::string& event) const {
  return frame_core(*this).events.is_accepting(event);
}

}  // namespace engine::gui
