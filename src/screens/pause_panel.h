// The large "paused" caption near the top of the window.
#pragma once

#include <memory>

#include "engine/app_base.h"
#include "engine/gui/label.h"

class PausePanel : public engine::NodePath {
 public:
  PausePanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  // Shows the caption placed for the window's shape, and keeps it so while it is shown (the
  // window may be resized or switched to full screen during a pause).
  void unstash();
  void stash();

 private:
  engine::AppBase& _base;
  engine::gui::Label _label;

  void _fit_to_window();
  double _fitted_aspect = 0.0;
};
