// The large "paused" caption near the top of the window.
#pragma once

#include <memory>

#include "engine/app_base.h"
#include "engine/gui/label.h"

class PausePanel : public engine::NodePath {
 public:
  PausePanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  engine::gui::Label _label;
};
