// Clicks, states and hover callbacks of image and text buttons.
#include "engine/gui/button.h"

#include "engine/gui/button_core.h"

namespace engine::gui {

void ButtonCore::press(const std::string& button, const Vec2& local) {
  (void)local;
  // Only the left button starts a press; `local` is not used by this core.
  if (button != key_name(Key::MOUSE1)) return;  // other buttons are taken but do nothing
  pressed = true;
  pressed_inside = true;
  show_pressed(true);
}

void ButtonCore::drag(const Vec2& local, bool inside) {
  (void)local;
  // The look is redrawn only when the pointer crosses the region's edge, not on every motion.
  if (!pressed || inside == pressed_inside) return;
  pressed_inside = inside;
  show_pressed(inside);
}

void ButtonCore::release(const std::string& button, const Vec2& local, bool inside) {
  (void)local;
  if (button != key_name(Key::MOUSE1) || !pressed) return;
  pressed = false;
  pressed_inside = false;
  show_pressed(false);
  // Releasing outside, or while disabled, only restores the look; a click needs both inside and
  // NORMAL.
  if (!inside || state != ButtonState::NORMAL) return;
  // Copy first: the command may replace itself (a screen setting new commands as it hides).
  Command cmd = command;
  if (cmd) cmd();
}

void ButtonCore::enter() {
  // Copied before calling, for the same reason as the command.
  Command cb = on_enter;
  if (cb) cb();
}

void ButtonCore::leave() {
  Command cb = on_leave;
  if (cb) cb();
}

void ButtonCore::set_state(ButtonState s) {
  state = s;
  // Disabling in the middle of a press drops it, so the later release finds `pressed` false and
  // makes no click.
  if (s == ButtonState::DISABLED && pressed) {
    pressed = false;
    pressed_inside = false;
    show_pressed(false);
  }
}

void ButtonCore::show_pressed(bool down) {
  // With no content there is nothing to shrink.
  if (!content.is_empty()) content.set_scale(down ? PRESS_SCALE : 1.0);
}

namespace {
// The Button handle keeps no state of its own: every accessor reaches the ButtonCore behind its
// node, which is why the setters can be const.
ButtonCore& button_core(const Button& b) { return *static_cast<ButtonCore*>(widget_core_of(b.node())); }
}  // namespace

void Button::set_command(Command command) const { button_core(*this).command = std::move(command); }
void Button::set_state(ButtonState state) const { button_core(*this).set_state(state); }
ButtonState Button::get_state() const { return button_core(*this).state; }
void Button::set_on_enter(Command on_enter) const { button_core(*this).on_enter = std::move(on_enter); }
void Button::set_on_leave(Command on_leave) const { button_core(*this).on_leave = std::move(on_leave); }
bool Button::is_pressed() const { return button_core(*this).pressed; }

}  // namespace engine::gui
