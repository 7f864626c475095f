// A horizontal slider: a trough with a thumb. The value grows to the right, always lies in the
// range (values set outside are clamped to the nearer end) and takes any real value while the
// thumb is dragged. A press on the trough beside the thumb moves the value by the page size
// towards the pointer and keeps doing so while the button is held. Every change of the value,
// by the pointer or by set_value, is reported to the command through the event queue
// (Messenger::post), so the command runs at the next dispatch, not inside set_value.
#pragma once

#include <functional>

#include "engine/gui/widget.h"

namespace engine::gui {

struct SliderOptions {
  double range_min = 0.0;
  double range_max = 1.0;
  double value = 0.0;  // reported once after construction
  double page_size = 0.1;
  Vec4 trough_color{0.8, 0.8, 0.8, 1.0};
  Vec4 thumb_color{0.6, 0.6, 0.6, 1.0};
  Vec3 scale{1.0};
  Vec3 pos{0.0};
  Vec4 frame_size{-1.0, 1.0, -0.08, 0.08};  // the trough, in slider units
  std::function<void()> command{};          // called (queued) on every change of the value
};

class Slider : public Widget {
 public:
  Slider() = default;
  Slider(EngineContext& context, const NodePath& parent, const SliderOptions& options);
  // The slider a node found in the scene carries (found by its name, say); an empty handle when
  // the node carries none.
  static Slider of(const NodePath& node);

  void set_value(double v) const;  // clamped; reported even when the value stays the same
  double get_value() const;
  void set_range(double lo, double hi) const;  // re-clamps the value
  double get_range_min() const;
  double get_range_max() const;
  void set_page_size(double p) const;
  double get_page_size() const;
  void set_command(std::function<void()> command) const;
  // The thumb's node (its x follows the value).
  NodePath get_thumb() const;
};

}  // namespace engine::gui
