// The list of controls in the top-left corner, on its own translucent frame.
#pragma once

#include "engine/app_base.h"
#include "engine/gui/label.h"

// The panel's background on screen (0.72 wide, 0.76 tall), inset from the window's corner by 0.02
// on both sides; the pause caption keeps clear of it.
inline constexpr double HINT_PANEL_WIDTH = 0.72;
inline constexpr double HINT_PANEL_HEIGHT = 0.76;
inline constexpr double HINT_PANEL_INSET = 0.02;

class HintPanel : public engine::NodePath {
 public:
  explicit HintPanel(engine::AppBase& base);

 private:
  engine::gui::Label _label;
};
