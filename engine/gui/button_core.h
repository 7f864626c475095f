// Behaviour every button shares (click, state, hover callbacks, press effect). The look is the
// subclass's: it redraws itself in show_pressed.
#pragma once

#include "engine/gui/button.h"

namespace engine::gui {

class ButtonCore : public WidgetCore {
 public:
  static constexpr double PRESS_SCALE = 0.98;

  Command command;
  Command on_enter, on_leave;
  ButtonState state = ButtonState::NORMAL;
  NodePath content;  // what the press effect shrinks: everything the button draws
  bool pressed = false;
  bool pressed_inside = false;

  virtual Vec4 region() const = 0;
  std::optional<Vec4> pointer_region() const override { return region(); }
  Vec4 frame_size() const override { return region(); }
  bool accepts_pointer() const override { return state == ButtonState::NORMAL; }
  bool wants_hover() const override { return true; }

  void press(const std::string& button, const Vec2& local) override;
  void drag(const Vec2& local, bool inside) override;
  void release(const std::string& button, const Vec2& local, bool inside) override;
  void enter() override;
  void leave() override;

  void set_state(ButtonState s);

 protected:
  // Draw the pressed (or released) look. The default shrinks the content about the origin.
  virtual void show_pressed(bool down);
};

}  // namespace engine::gui
