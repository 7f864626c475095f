// Shown after the last stage: an opaque black screen with a picture that fades in over ten
// seconds and the game's total time; a click anywhere goes on.
#pragma once

#include <functional>
#include <memory>

#include "engine/app_base.h"
#include "engine/gui/image.h"
#include "engine/gui/label.h"
#include "engine/text.h"
#include "screens/screen_node_path.h"

class CompletedScreen : public ScreenNodePath {
 public:
  CompletedScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font);
  ~CompletedScreen();
  CompletedScreen(const CompletedScreen&) = delete;
  CompletedScreen& operator=(const CompletedScreen&) = delete;

  void unstash(double total_time, std::function<void()> on_clicked);
  // Stops the fade and makes the picture transparent again for the next showing.
  void stash();

  static constexpr const char* FADE_TASK = "fade_in_image";

 private:
  engine::AppBase& _base;
  double _start_time = 0.0;  // monotonic clock when the current showing began
  engine::gui::Image _image;
  engine::gui::Label _message_label;
  engine::gui::Label _total_time_label;

  engine::TaskResult _fade_in_image(engine::Task& task);
};
