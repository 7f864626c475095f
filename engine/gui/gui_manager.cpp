// Pointer hit-testing over the two 2D layers, press/drag/release routing, hover tracking and the
// keyboard focus.
#include "engine/gui/gui_manager.h"

#include "engine/gui/gui_geom.h"

namespace engine::gui {
namespace {

struct Hit {
  std::shared_ptr<Node> node;
  WidgetCore* core = nullptr;
  NodePath layer;
};

// Point p of the layer in the coordinates of node n.
Vec2 to_local(const NodePath& n, const NodePath& layer, const Vec3& p) {
  const Vec3 q = n.get_relative_point(layer, p);
  return Vec2(q.x, q.z);
}

}  // namespace

struct GuiManager::Impl {
  AppBase& app;
  std::weak_ptr<Node> hovered;
  // The widget holding a press, its layer, and the button that pressed it.
  std::shared_ptr<Node> pressed;
  NodePath pressed_layer;
  std::string pressed_button;

  explicit Impl(AppBase& a) : app(a) {}

  // The pointer in 2D layer units, or nothing when there is no pointer in the window.
  std::optional<Vec3> pointer() const {
    const MouseWatcher* mw = app.mouse_watcher();
    const GraphicsWindow* win = app.win();
    if (mw == nullptr || win == nullptr || !mw->has_mouse()) return std::nullopt;
    return Vec3(mw->get_mouse_x() * win->get_aspect_ratio(), 0.0, mw->get_mouse_y());
  }

  // Depth-first in drawing order; the last widget hit is the one drawn on top.
  void walk(const std::shared_ptr<Node>& n, const NodePath& layer, const Vec3& p, const Node* skip,
            Hit& best) const {
    for (const auto& child : n->children) {
      if (child->stashed || child.get() == skip) continue;
      NodePath np(child);
      if (child->clip_rect && !rect_contains(*child->clip_rect, to_local(np, layer, p))) continue;
      if (WidgetCore* core = widget_core_of(child.get()); core && core->accepts_pointer()) {
        if (auto region = core->pointer_region(); region && rect_contains(*region, to_local(np, layer, p)))
          best = Hit{child, core, layer};
      }
      walk(child, layer, p, skip, best);
    }
  }

  Hit hit_test() const {
    Hit best;
    auto p = pointer();
    if (!p) return best;
    const NodePath& overlay = app.overlay2d;
    const NodePath& aspect = app.aspect2d;
    if (!overlay.is_empty() && !overlay.is_hidden_in_tree())
      walk(overlay.node_ptr(), overlay, *p, nullptr, best);
    if (best.core == nullptr && !aspect.is_empty() && !aspect.is_hidden_in_tree())
      walk(aspect.node_ptr(), aspect, *p, overlay.node(), best);
    return best;
  }

  // The pointer in the pressed widget's coordinates, and whether it is over the widget's region
  // with nothing else on top.
  std::pair<Vec2, bool> pressed_pointer() const {
    WidgetCore* core = widget_core_of(pressed.get());
    auto p = pointer();
    if (core == nullptr || !p) return {Vec2(0.0), false};
    const Vec2 local = to_local(NodePath(pressed), pressed_layer, *p);
    auto region = core->pointer_region();
    return {local, region && rect_contains(*region, local) && hit_test().node == pressed};
  }

  bool pressed_is_live() const {
    NodePath np(pressed);
    return widget_core_of(pressed.get()) != nullptr && !np.is_hidden_in_tree();
  }

  // The press is dropped without a click when its widget vanished (stashed or disabled).
  void cancel_press_if_gone() {
    if (!pressed) return;
    WidgetCore* core = widget_core_of(pressed.get());
    if (pressed_is_live() && core->accepts_pointer()) return;
    const auto node = std::move(pressed);  // alive until the widget has let go
    pressed.reset();
    if (core) core->release(pressed_button, Vec2(0.0), false);
  }

  void update_hover() {
    Hit hit = hit_test();
    std::shared_ptr<Node> target = (hit.core && hit.core->wants_hover()) ? hit.node : nullptr;
    std::shared_ptr<Node> old = hovered.lock();
    if (old == target) return;
    hovered = target;
    if (old) {
      // A disabled button reports nothing, not even leaving.
      if (WidgetCore* oc = widget_core_of(old.get());
          oc && oc->wants_hover() && (oc->accepts_pointer() || NodePath(old).is_hidden_in_tree()))
        oc->leave();
    }
    if (target && hovered.lock() == target) hit.core->enter();
  }

  bool route_key(const InputEvent& ev) {
    auto focus = app.context().focus().focused();
    if (!focus) return false;
    NodePath np = focus->node_path();
    if (np.is_empty() || np.is_hidden_in_tree()) return false;
    return focus->key(ev);
  }
};

GuiManager::GuiManager(AppBase& app) : _impl(std::make_unique<Impl>(app)) { app.add_input_sink(this); }

GuiManager::~GuiManager() { _impl->app.remove_input_sink(this); }

bool GuiManager::on_input(const InputEvent& ev) {
  using K = InputEvent::Kind;
  Impl& m = *_impl;
  switch (ev.kind) {
    case K::MOUSE_DOWN: {
      m.cancel_press_if_gone();
      if (m.pressed) return true;  // another button while one is held: still the widget's
      Hit hit = m.hit_test();
      if (hit.core == nullptr) return false;
      m.pressed = hit.node;
      m.pressed_layer = hit.layer;
      m.pressed_button = ev.key;
      hit.core->press(ev.key, m.pressed_pointer().first);
      return true;
    }
    case K::MOUSE_UP: {
      if (!m.pressed) return false;
      if (ev.key != m.pressed_button) return true;
      auto [local, inside] = m.pressed_pointer();
      // Holding the node keeps the widget alive through its command, whatever the command does.
      auto node = std::move(m.pressed);
      m.pressed.reset();
      WidgetCore* core = widget_core_of(node.get());
      if (core == nullptr) return true;
      if (NodePath(node).is_hidden_in_tree() || !core->accepts_pointer()) inside = false;
      core->release(ev.key, local, inside);
      return true;
    }
    case K::MOTION: {
      if (m.pressed && m.pressed_is_live()) {
        auto [local, inside] = m.pressed_pointer();
        widget_core_of(m.pressed.get())->drag(local, inside);
      }
      return false;
    }
    case K::TEXT:
    case K::KEY_DOWN:
      return m.route_key(ev);
    default:
      return false;
  }
}

void GuiManager::on_frame() {
  Impl& m = *_impl;
  m.cancel_press_if_gone();
  if (m.pressed) {
    auto node = m.pressed;
    auto [local, inside] = m.pressed_pointer();
    widget_core_of(node.get())->held(m.app.clock.get_frame_time(), local, inside);
  }
  m.update_hover();
}

NodePath GuiManager::widget_under_pointer() const { return NodePath(_impl->hit_test().node); }
NodePath GuiManager::get_hovered() const { return NodePath(_impl->hovered.lock()); }
void GuiManager::update_hover() { _impl->update_hover(); }

}  // namespace engine::gui
