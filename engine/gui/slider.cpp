// Horizontal sliders: a trough, a raised thumb whose x follows the value, dragging and paging.
#include "engine/gui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/context.h"
#include "engine/gui/gui_geom.h"
#include "engine/gui/repeat_timer.h"

namespace engine::gui {
namespace {

// Thumb size in slider units, the same on every slider so that a screen's sliders match.
constexpr double THUMB_HALF_WIDTH = 0.08;
// Used both for the thumb's drawn height and for the pointer region, so the part of the thumb
// beyond the trough still reacts.
constexpr double THUMB_OVERHANG = 0.03;  // above and below the trough
constexpr double THUMB_BORDER = 0.03;

class SliderCore : public WidgetCore {
 public:
  SliderOptions opts;
  NodePath trough, thumb;
  // NONE between presses; DRAG after a left press on the thumb; PAGE after a left press elsewhere.
  enum class Mode { NONE, DRAG, PAGE } mode = Mode::NONE;
  double drag_offset = 0.0;
  int page_dir = 0;
  RepeatTimer repeat;
  bool repeat_started = false;

  Vec4 frame_size() const override { return opts.frame_size; }
  std::optional<Vec4> pointer_region() const override {
    const Vec4& f = opts.frame_size;
    return Vec4(f.x, f.y, f.z - THUMB_OVERHANG, f.w + THUMB_OVERHANG);
  }

  // lo and hi allow a reversed range. Example: range_min 10, range_max 0, value 10 still places
  // the thumb at the left end.
  double lo() const { return std::min(opts.range_min, opts.range_max); }
  double hi() const { return std::max(opts.range_min, opts.range_max); }
  double clamp(double v) const { return std::clamp(v, lo(), hi()); }

  // The span the thumb's centre travels over.
  double track_left() const { return opts.frame_size.x + THUMB_HALF_WIDTH; }
  double track_right() const { return opts.frame_size.y - THUMB_HALF_WIDTH; }
  double thumb_x() const {
    const double span = opts.range_max - opts.range_min;
    // Maps the value linearly onto the track. Example: frame -1..1 gives track -0.92..0.92; range
    // 0..100 and value 25 give t 0.25 and x -0.46. An empty range puts the thumb at the left end.
    const double t = span != 0.0 ? (opts.value - opts.range_min) / span : 0.0;
    return track_left() + t * (track_right() - track_left());
  }
  double value_at(double x) const {
    const double w = track_right() - track_left();
    // Inverse of thumb_x, clamped into the range; a track of no width maps every x to range_min.
    const double t = w > 0.0 ? (x - track_left()) / w : 0.0;
    return clamp(opts.range_min + t * (opts.range_max - opts.range_min));
  }

  void place_thumb() { thumb.set_x(thumb_x()); }

  // Every change is reported through the event queue, never from inside the caller.
  void report() {
    auto context = this->context();
    if (!context) return;  // its application is gone: nobody to tell
    // Only a weak pointer is captured, so a slider destroyed before the queue runs gets no call.
    // The command is read when the task runs, so a command set in between is the one called.
    context->messenger().post([weak = std::weak_ptr<WidgetCore>(shared_from_this())] {
      auto self = std::static_pointer_cast<SliderCore>(weak.lock());
      if (!self) return;
      auto cmd = self->opts.command;
      if (cmd) cmd();
    });
  }

  void set_value(double v, bool always_report) {
    const double nv = clamp(v);
    // Compares after clamping, so setting an out-of-range value that clamps to the current one
    // reports nothing unless a report is forced.
    const bool changed = nv != opts.value;
    opts.value = nv;
    place_thumb();
    if (changed || always_report) report();
  }

  bool on_thumb(const Vec2& p) const { return std::abs(p.x - thumb_x()) <= THUMB_HALF_WIDTH; }

  // One page towards the pointer, as long as the pointer still lies beyond the thumb that way.
  void page_towards(const Vec2& p) {
    const double dx = p.x - thumb_x();
    if (page_dir == 0 || on_thumb(p) || (dx > 0) != (page_dir > 0)) return;
    // Paging and dragging never force a report; the command runs only when the value actually
    // moves.
    set_value(opts.value + page_dir * opts.page_size, false);
  }

  void press(const std::string& button, const Vec2& local) override {
    // Only left presses change the mode; other presses leave any drag or paging as it was.
    if (button != key_name(Key::MOUSE1)) return;
    if (on_thumb(local)) {
      mode = Mode::DRAG;
      // Keeps the grab point's distance from the thumb's centre so the thumb does not jump under
      // the pointer.
      drag_offset = local.x - thumb_x();
      return;
    }
    mode = Mode::PAGE;
    page_dir = local.x > thumb_x() ? 1 : -1;
    page_towards(local);
    repeat_started = false;
  }

  void drag(const Vec2& local, bool inside) override {
    (void)inside;
    if (mode == Mode::DRAG) set_value(value_at(local.x - drag_offset), false);
  }

  void held(double now, const Vec2& local, bool inside) override {
    if (mode != Mode::PAGE) return;
    if (!repeat_started) {
      repeat.start(now);
      repeat_started = true;
      return;
    }
    // Due repeats are still consumed while the pointer is outside, so paging resumes at the normal
    // rate on return.
    for (int n = repeat.due(now); n > 0 && inside; --n) page_towards(local);
  }

  void release(const std::string& button, const Vec2& local, bool inside) override {
    (void)local, (void)inside;
    // Only a left release ends dragging or paging.
    if (button == key_name(Key::MOUSE1)) mode = Mode::NONE;
  }

  void build() {
    set_shape(trough, make_rect_geom(opts.frame_size, opts.trough_color), opts.trough_color.a);
    // The thumb is built centred on x = 0 and moved only by set_x, so a change of value never
    // rebuilds geometry.
    const Vec4 tf(-THUMB_HALF_WIDTH, THUMB_HALF_WIDTH, opts.frame_size.z - THUMB_OVERHANG,
                  opts.frame_size.w + THUMB_OVERHANG);
    set_shape(thumb, make_bevel_geom(tf, THUMB_BORDER, opts.thumb_color, false), opts.thumb_color.a);
    place_thumb();
  }
};

SliderCore& slider_core(const Slider& s) { return *static_cast<SliderCore*>(widget_core_of(s.node())); }

}  // namespace

Slider Slider::of(const NodePath& node) {
  Slider handle;
  if (dynamic_cast<const SliderCore*>(widget_core_of(node.node())) != nullptr)
    static_cast<NodePath&>(handle) = node;
  return handle;
}

Slider::Slider(EngineContext& context, const NodePath& parent, const SliderOptions& options) {
  auto core = std::make_shared<SliderCore>();
  core->opts = options;
  NodePath::operator=(make_widget_node(context, "slider", core, parent));
  core->trough = attach_new_node("trough");
  core->thumb = attach_new_node("thumb");
  core->build();
  set_scale(options.scale);
  set_pos(options.pos);
  // Forcing a report posts the initial value to the command through the queue.
  core->set_value(options.value, true);
}

// Setting the value from outside always reports, even when it is unchanged.
void Slider::set_value(double v) const { slider_core(*this).set_value(v, true); }
double Slider::get_value() const { return slider_core(*this).opts.value; }

void Slider::set_range(double lo, double hi) const {
  auto& c = slider_core(*this);
  c.opts.range_min = lo;
  c.opts.range_max = hi;
  // Re-clamps into the new range; the command runs only if clamping moved the value.
  c.set_value(c.opts.value, false);
  c.place_thumb();
}

double Slider::get_range_min() const { return slider_core(*this).opts.range_min; }
double Slider::get_range_max() const { return slider_core(*this).opts.range_max; }
void Slider::set_page_size(double p) const { slider_core(*this).opts.page_size = p; }
double Slider::get_page_size() const { return slider_core(*this).opts.page_size; }
void Slider::set_command(std::function<void()> command) const {
  slider_core(*this).opts.command = std::move(command);
}
NodePath Slider::get_thumb() const { return slider_core(*this).thumb; }

}  // namespace engine::gui
