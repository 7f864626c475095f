// The pointer conventions the screens share for their buttons: the pointer cursor image while a
// button is hovered (asked of the window only when a window exists), and three hover styles.
//  CursorOnly - just the cursor;
//  Enlarge    - the button grows to 1.1 of its construction scale (x and z) while hovered;
//  Pulse      - a per-frame task "check_mouse_hover" swings the scale between 1.10 and 1.12 of
//               the construction scale (m = 1.11 + 0.01 sin(40 t), t the monotonic clock).
// Every effect starts from the scale the button had when it was attached, so repeated enter
// events never compound. The GUI manager reports a leave when a hovered button's screen is
// stashed under the pointer, which restores the scale, the task and the cursor.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/app_base.h"
#include "engine/gui/button.h"

// Asks the window for the hover cursor (true) or the system's default cursor (false); does
// nothing when the application has no window.
void set_hover_cursor(engine::AppBase& app, bool hovering);

enum class HoverStyle { CURSOR_ONLY, ENLARGE, PULSE };

class ButtonHover {
 public:
  explicit ButtonHover(engine::AppBase& app);
  ~ButtonHover();
  ButtonHover(const ButtonHover&) = delete;
  ButtonHover& operator=(const ButtonHover&) = delete;

  // Remembers the button's current scale as its construction scale and, when wire is true, sets
  // the button's enter and leave callbacks to on_enter / on_leave with this style. Screens whose
  // handlers do more (a state test, a flag) pass wire = false and call on_enter/on_leave themselves.
  void attach(const engine::gui::Button& button, HoverStyle style, bool wire = true);

  void on_enter(const engine::gui::Button& button, HoverStyle style);
  void on_leave(const engine::gui::Button& button, HoverStyle style);

  // The scale the button was attached with (its own current scale if it was never attached).
  engine::Vec3 construction_scale(const engine::gui::Button& button) const;
  // The button that pulses now, or an empty handle.
  engine::NodePath hovered() const;
  // Leave handling for whatever is hovered now: scale restored, task removed, default cursor.
  void reset();

  static constexpr const char* PULSE_TASK = "check_mouse_hover";

 private:
  struct Entry {
    std::weak_ptr<engine::Node> node;
    engine::Vec3 scale;
  };
  const Entry* find(const engine::NodePath& button) const;

  engine::AppBase& _app;
  std::vector<Entry> _entries;
  std::weak_ptr<engine::Node> _hovered;
  engine::Vec3 _hovered_scale{1.0};
  std::optional<HoverStyle> _hovered_style;
};

// Click-anywhere screens bind the application's "mouse1" to their callback while shown and
// release it when hidden. The application holds one handler per event, so binding replaces any
// earlier "mouse1" handler and releasing removes whatever is bound.
void bind_click_anywhere(engine::AppBase& app, std::function<void()> on_clicked);
void release_click_anywhere(engine::AppBase& app);
