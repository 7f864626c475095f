// The caption of a replay being watched, at the bottom of the window: that what plays is a
// recording, and, once its last frame has played, that it has ended and how to leave.
#pragma once

#include <memory>

#include "engine/app_base.h"
#include "engine/gui/label.h"

class ReplayPanel : public engine::NodePath {
 public:
  ReplayPanel(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  // Shows the caption of a replay in play, or of one that has ended.
  void show(bool has_ended);
  const std::string& text() const { return _label.get_text(); }

 private:
  engine::gui::Label _label;
};
