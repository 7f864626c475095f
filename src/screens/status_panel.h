// The panel in the top-right corner during play: stage, game mode, the stage's play time and
// the balls left. It only shows what the play loop tells it.
#pragma once

#include <memory>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/label.h"
#include "screens/screen_node_path.h"

// The panel's card (0.64 wide, 0.56 tall), inset from the window's top-right corner by 0.02 on
// both sides; the pause caption keeps clear of it.
inline constexpr double STATUS_PANEL_WIDTH = 0.64;
inline constexpr double STATUS_PANEL_HEIGHT = 0.56;
inline constexpr double STATUS_PANEL_INSET = 0.02;

class StatusPanel : public ScreenNodePath {
 public:
  StatusPanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  void set_stage(int stage);
  void set_game_mode(bool is_hard_mode);
  void set_elapsed_time(double elapsed_time);
  void set_balls_left(int balls_left);

 private:
  engine::gui::Label _stage_label;
  engine::gui::Label _game_mode_label;
  engine::gui::Label _elapsed_time_label;
  std::string _elapsed_text;  // the clock's text, built in place: play allocates nothing
  engine::gui::Label _balls_left_label;
};
