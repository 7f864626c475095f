// Hover cursor, enlargement and pulse of the screens' buttons.
#include "screens/button_hover.h"

#include <cmath>

#include "engine/keys.h"
#include "engine/tasks.h"
#include "scene/data_files.h"

void set_hover_cursor(engine::AppBase& app, bool hovering) {
  engine::GraphicsWindow* win = app.win();
  if (win == nullptr) return;
  engine::WindowProperties props;
  props.cursor_filename = hovering ? data_path(DataFile::HOVER_CURSOR) : "";
  win->request_properties(props);
}

ButtonHover::ButtonHover(engine::AppBase& app) : _app(app) {}

ButtonHover::~ButtonHover() { _app.task_mgr.remove(PULSE_TASK); }

// Drops entries whose button no longer exists and any earlier entry for this same button, so
// attaching twice keeps one entry with the scale the button has at this second call, and the list
// does not grow with dead buttons.
void ButtonHover::attach(const engine::gui::Button& button, HoverStyle style, bool wire) {
  std::erase_if(_entries,
                [&](const Entry& e) { return e.node.expired() || e.node.lock() == button.node_ptr(); });
  _entries.push_back(Entry{button.node_ptr(), button.get_scale()});
  if (!wire) return;
  // Weak references: the callbacks live in the button, which must not keep itself alive.
  std::weak_ptr<engine::Node> weak = button.node_ptr();
  // Rebuilds a Button handle around the node at each event and does nothing once the node is gone;
  // this is held without ownership, so the callbacks rely on this ButtonHover outliving the
  // button's use of them.
  auto with_button = [this, weak, style](bool entering) {
    auto node = weak.lock();
    if (!node) return;
    engine::gui::Button b{engine::NodePath(node)};
    entering ? on_enter(b, style) : on_leave(b, style);
  };
  button.set_on_enter([with_button] { with_button(true); });
  button.set_on_leave([with_button] { with_button(false); });
}

const ButtonHover::Entry* ButtonHover::find(const engine::NodePath& button) const {
  for (const Entry& e : _entries)
    if (e.node.lock() == button.node_ptr()) return &e;
  return nullptr;
}

engine::Vec3 ButtonHover::construction_scale(const engine::gui::Button& button) const {
  const Entry* e = find(button);
  return e ? e->scale : button.get_scale();
}

engine::NodePath ButtonHover::hovered() const { return engine::NodePath(_hovered.lock()); }

void ButtonHover::on_enter(const engine::gui::Button& button, HoverStyle style) {
  const engine::Vec3 s = construction_scale(button);
  switch (style) {
    case HoverStyle::CURSOR_ONLY:
      break;
    case HoverStyle::ENLARGE:
      // Only x and z grow: a construction scale of (0.3, 1, 0.15) becomes (0.33, 1, 0.165).
      button.set_scale(1.1 * s.x, s.y, 1.1 * s.z);
      break;
    case HoverStyle::PULSE: {
      // A second enter without a leave restarts from the construction scale; one task only.
      _app.task_mgr.remove(PULSE_TASK);
      _hovered = button.node_ptr();
      _hovered_scale = s;
      _hovered_style = style;
      // The task re-reads _hovered each frame and ends on its own once that node is gone; at sin =
      // 1, m = 1.12 turns (0.6, 1, 0.2) into (0.672, 1, 0.224).
      _app.task_mgr.add(PULSE_TASK, [this](engine::Task&) {
        auto node = _hovered.lock();
        if (!node) return engine::TaskResult::DONE;
        const double m = 1.11 + 0.01 * std::sin(40.0 * _app.context().monotonic_time());
        engine::NodePath(node).set_scale(_hovered_scale.x * m, _hovered_scale.y, _hovered_scale.z * m);
        return engine::TaskResult::CONTINUE;
      });
      break;
    }
  }
  set_hover_cursor(_app, true);
}

void ButtonHover::on_leave(const engine::gui::Button& button, HoverStyle style) {
  if (style != HoverStyle::CURSOR_ONLY) button.set_scale(construction_scale(button));
  // A pulse leave clears the pulse state whichever button it comes from, since only one pulse task
  // exists at a time.
  if (style == HoverStyle::PULSE) {
    _hovered.reset();
    _hovered_style.reset();
    _app.task_mgr.remove(PULSE_TASK);
  }
  set_hover_cursor(_app, false);
}

void ButtonHover::reset() {
  // Only a pulse enter sets _hovered, so after an Enlarge or CursorOnly hover this returns at once
  // and leaves the cursor as it is.
  auto node = _hovered.lock();
  if (!node) return;
  on_leave(engine::gui::Button{engine::NodePath(node)}, _hovered_style.value_or(HoverStyle::PULSE));
}

void bind_click_anywhere(engine::AppBase& app, std::function<void()> on_clicked) {
  app.accept(engine::pressed(engine::Key::MOUSE1), std::move(on_clicked));
}

void release_click_anywhere(engine::AppBase& app) { app.ignore(engine::pressed(engine::Key::MOUSE1)); }
