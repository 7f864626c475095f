// Shown when a stage is cleared: the stage, its time, the game's total time and whether the game
// was saved; a click anywhere goes on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app_base.h"
#include "engine/gui/label.h"
#include "engine/text.h"
#include "screens/screen_node_path.h"

class StageClearScreen : public ScreenNodePath {
 public:
  StageClearScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);

  // Times in seconds; total_time already includes this stage.
  void unstash(int stage, bool is_last_stage, double clear_time, double total_time, bool is_saved_data,
               std::function<void()> on_clicked);
  void stash();
  // Whether the game was saved (or is to be removed, after the last stage).
  const std::string& message() const { return _message_label.get_text(); }

 private:
  engine::AppBase& _base;
  engine::gui::Label _caption_label;
  engine::gui::Label _clear_time_label;
  engine::gui::Label _total_time_label;
  engine::gui::Label _message_label;
};
