// The list of controls in the top-left corner, on its own translucent frame.
#pragma once

#include "engine/app_base.h"
#include "engine/gui/label.h"

class HintPanel : public engine::NodePath {
 public:
  explicit HintPanel(engine::AppBase& base);

  engine::gui::Label _label;
};
