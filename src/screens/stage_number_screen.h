// Shown over the freshly built stage before play: the stage number, a mark on the last stage,
// and a click anywhere starts play.
#pragma once

#include <functional>
#include <memory>

#include "engine/app_base.h"
#include "engine/gui/label.h"
#include "engine/text.h"
#include "screens/screen_node_path.h"

class StageNumberScreen : public ScreenNodePath {
 public:
  StageNumberScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  void unstash(int stage_number, bool is_last_stage, std::function<void()> on_clicked);
  // Releases the click binding before hiding.
  void stash();

 private:
  engine::AppBase& _base;
  engine::gui::Label _stage_num_label;
  engine::gui::Label _last_stage_label;
};
