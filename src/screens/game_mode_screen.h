// The choice between the normal mode and the hard mode (with hindering items), and a way back to
// the title.
#pragma once

#include <functional>

#include "engine/app_base.h"
#include "engine/gui/image_button.h"
#include "screens/button_hover.h"
#include "screens/screen_node_path.h"

class GameModeScreen : public ScreenNodePath {
 public:
  explicit GameModeScreen(engine::AppBase& base);

  // on_selected receives true for the hard mode.
  void unstash(std::function<void(bool)> on_selected, std::function<void()> return_to_title);

 private:
  engine::AppBase& _base;
  ButtonHover _hover;  // construction scales and the pulse of the hovered button
  engine::gui::ImageButton _normal_mode_button;
  engine::gui::ImageButton _hard_mode_button;
  engine::gui::ImageButton _return_to_title_button;
};
