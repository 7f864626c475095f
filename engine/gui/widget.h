// The common ground of every 2D widget: a widget is a NodePath whose node also carries the
// widget's behaviour, so screens parent, place, scale and stash widgets like any other node, and
// the GUI manager finds them by walking the 2D layers. Handles are cheap to copy; the widget
// lives as long as its node does. Every widget is made with its application's context
// (EngineContext), which its behaviour reaches for the messenger, the keyboard focus and the
// default font.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/events.h"
#include "engine/math_types.h"
#include "engine/node.h"

namespace engine {
class EngineContext;
}

namespace engine::gui {

// How a button answers the pointer: "normal" reacts, "disabled" ignores the pointer altogether
// (no click, no enter, no leave; the pointer passes through to whatever lies beneath).
enum class ButtonState { NORMAL, DISABLED };

// Behaviour behind a widget node. The GUI manager talks to widgets only through this.
// Coordinates are in the widget node's own units (x to the right, z up; y unused).
class WidgetCore : public std::enable_shared_from_this<WidgetCore> {
 public:
  virtual ~WidgetCore() = default;

  // Area that reacts to the pointer (left, right, bottom, top), or nothing for widgets the
  // pointer passes through (labels, images).
  virtual std::optional<Vec4> pointer_region() const { return std::nullopt; }
  // False while the widget ignores the pointer (a disabled button).
  virtual bool accepts_pointer() const { return pointer_region().has_value(); }
  // Whether entering and leaving are reported (buttons).
  virtual bool wants_hover() const { return false; }

  // A mouse button ("mouse1", "mouse3") went down over the region; the press is the widget's.
  virtual void press(const std::string& button, const Vec2& local) { (void)button, (void)local; }
  // The pointer moved while a press of this widget is held (local may lie outside the region).
  virtual void drag(const Vec2& local, bool inside) { (void)local, (void)inside; }
  // The held button came up; inside tells whether the pointer is over the region.
  virtual void release(const std::string& button, const Vec2& local, bool inside) {
    (void)button, (void)local, (void)inside;
  }
  virtual void enter() {}
  virtual void leave() {}
  // Once per frame while the widget holds a press (paging that repeats while held).
  virtual void held(double frame_time, const Vec2& local, bool inside) {
    (void)frame_time, (void)local, (void)inside;
  }
  // Keyboard input while the widget has the keyboard focus; true when taken.
  virtual bool key(const InputEvent& ev) {
    (void)ev;
    return false;
  }
  virtual void focus_lost() {}
  // The widget's frame (left, right, bottom, top) in its own units; see Widget::get_frame_size.
  virtual Vec4 frame_size() const { return Vec4(0.0); }

  // The node that carries this core, or an empty handle once the node is gone.
  NodePath node_path() const { return NodePath(_node.lock()); }
  // The context the widget was made with, or nullptr once its application is gone.
  std::shared_ptr<EngineContext> context() const { return _context.lock(); }

 private:
  friend NodePath make_widget_node(EngineContext&, const std::string&, std::shared_ptr<WidgetCore>,
                                   const NodePath&);
  std::weak_ptr<Node> _node;
  std::weak_ptr<EngineContext> _context;
};

// The widget behind a node, or nullptr when the node is no widget.
WidgetCore* widget_core_of(const Node* node);

// Creates a widget node named `name` that owns `core`, attached under `parent` when it isn't empty.
NodePath make_widget_node(EngineContext& context, const std::string& name, std::shared_ptr<WidgetCore> core,
                          const NodePath& parent);

// Base of the widget handles. An empty handle (default constructed) stands for no widget.
class Widget : public NodePath {
 public:
  Widget() = default;
  explicit Widget(NodePath node) : NodePath(std::move(node)) {}

  // The widget's frame (left, right, bottom, top) in its own units: the drawn background of
  // labels and buttons, the trough of a slider, the box of an entry, the visible area of a
  // scrolled frame. (0,0,0,0) for widgets without one.
  Vec4 get_frame_size() const;

 protected:
  template <class Core>
  Core& core() const {
    return *static_cast<Core*>(widget_core_of(node()));
  }
};

}  // namespace engine::gui
