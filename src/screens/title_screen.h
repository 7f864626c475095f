// The first screen and the one every game returns to: the title picture (which leads to the
// version screen), the copyright line and the new game, continue, ranking and quit buttons, and
// above the picture a notice of save files set aside at start-up, until the player leaves.
#pragma once

#include <functional>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/image_button.h"
#include "engine/gui/label.h"
#include "screens/button_hover.h"
#include "screens/screen_node_path.h"

class TitleScreen : public ScreenNodePath {
 public:
  explicit TitleScreen(engine::AppBase& base);

  // The continue button works only while a saved game exists.
  void unstash(bool is_continue_button_enabled, std::function<void()> start_new_game,
               std::function<void()> continue_game, std::function<void()> display_ranking,
               std::function<void()> display_copyright);
  // Hides the screen; the notice has been seen and is gone for the rest of the run.
  void stash();
  // Lines shown across the top of the screen the next time it is shown (one line each).
  void set_notice(const std::string& lines);
  const std::string& notice() const { return _notice_label.get_text(); }

 private:
  engine::AppBase& _base;
  // Remembers construction scales and drives the pulse of the hovered button.
  ButtonHover _hover;
  engine::gui::Label _copyright_label;
  engine::gui::ImageButton _title_button;
  engine::gui::ImageButton _new_game_button;
  engine::gui::ImageButton _continue_button;
  engine::gui::ImageButton _ranking_button;
  engine::gui::ImageButton _quit_button;
  engine::gui::Label _notice_label;

  void _on_mouse_enter(const engine::gui::ImageButton& button, bool is_scaling);
  void _on_mouse_leave(const engine::gui::ImageButton& button, bool is_scaling);
};
