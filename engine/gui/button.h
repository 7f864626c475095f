// What image and text buttons share: a command called once per click (left button pressed and
// released over the button), the normal/disabled state, pointer enter and leave callbacks, and
// the press effect (drawn at 0.98 of its size about the origin while the left button is held on
// it). Extra arguments of a command are bound by the caller into the function.
#pragma once

#include <functional>

#include "engine/gui/widget.h"

namespace engine::gui {

using Command = std::function<void()>;

class Button : public Widget {
 public:
  Button() = default;
  explicit Button(NodePath node) : Widget(std::move(node)) {}

  void set_command(Command command) const;
  // Disabled ignores the pointer: no clicks, no enter, no leave.
  void set_state(ButtonState state) const;
  ButtonState get_state() const;
  void set_on_enter(Command on_enter) const;
  void set_on_leave(Command on_leave) const;
  // True while the left button went down on it and is still held.
  bool is_pressed() const;
};

}  // namespace engine::gui
