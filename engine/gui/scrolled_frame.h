// A frame that shows part of a larger canvas. The canvas is clipped to the frame; a vertical
// scroll bar at the frame's right edge appears only while the canvas is taller than the frame.
// Its value runs from 0 (canvas top in view) to 1 (canvas bottom in view) and stays in that
// range. A press anywhere inside the frame is the frame's. The frame holds its own event
// bindings, separate from the application's: binding "arrow_up" here neither replaces nor is
// removed by another owner's "arrow_up".
#pragma once

#include "engine/events.h"
#include "engine/gui/widget.h"

namespace engine::gui {

struct ScrolledFrameOptions {
  Vec4 frame_size{-0.5, 0.5, -0.5, 0.5};   // (left, right, bottom, top)
  Vec4 canvas_size{-1.0, 1.0, -1.0, 1.0};  // (left, right, bottom, top), canvas units
  Vec4 frame_color{0.8, 0.8, 0.8, 1.0};
  double scroll_bar_width = 0.08;
  Vec3 scale{1.0};
  Vec3 pos{0.0};
};

class ScrolledFrame : public Widget {
 public:
  ScrolledFrame() = default;
  ScrolledFrame(EngineContext& context, const NodePath& parent, const ScrolledFrameOptions& options);
  // The scrolled frame a node found in the scene carries (found by its name, say); an empty handle when
  // the node carries none.
  static ScrolledFrame of(const NodePath& node);

  // Parent the scrolled content here.
  NodePath get_canvas() const;
  void set_canvas_size(const Vec4& canvas) const;
  Vec4 get_canvas_size() const;

  bool has_vertical_scroll_bar() const;  // true while the canvas is taller than the frame
  double get_vertical_value() const;
  void set_vertical_value(double v) const;  // clamped to 0..1
  // Adds to the value when there is a scroll bar; does nothing otherwise.
  void scroll_vertical(double amount) const;

  // The frame's own bindings.
  void accept(const std::string& event, EventHandler handler) const;
  void ignore(const std::string& event) const;
  void ignore_all() const;
  bool is_accepting(const std::string& event) const;
  void accept(const KeyEvent& key, EventHandler handler) const { accept(key.name(), std::move(handler)); }
  void ignore(const KeyEvent& key) const { ignore(key.name()); }
  bool is_accepting(const KeyEvent& key) const { return is_accepting(key.name()); }
};

}  // namespace engine::gui
