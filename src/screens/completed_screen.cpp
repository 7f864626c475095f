// Completed screen: the fade-in reads the monotonic clock itself, so it takes ten seconds
// whatever the frame rate.
#include "screens/completed_screen.h"

#include <string>

#include "engine/tasks.h"
#include "play/helper.h"
#include "scene/data_files.h"
#include "screens/button_hover.h"

using engine::Vec3;
using engine::Vec4;

namespace {
const Vec4 TRANSPARENT_WHITE(1.0, 1.0, 1.0, 0.0);
}

CompletedScreen::CompletedScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 1.0)),
      _base(base) {
  _image = engine::gui::Image(context(), *this,
                              {.image = base.loader.load_texture(data_path(DataFile::COMPLETED_PICTURE)),
                               .scale = Vec3(0.75, 1.0, 0.5),
                               .pos = Vec3(0.0, 0.0, -0.2),
                               .color = TRANSPARENT_WHITE,
                               .transparency = true});
  _message_label =
      centred_label(*this, "全ステージクリア達成!!", {0.16, Vec4(1.0, 1.0, 0.0, 1.0), bold_font}, 0.6);
  _total_time_label = centred_label(*this, "", {0.1, Vec4(1.0, 0.8, 0.0, 1.0), nullptr}, 0.44);
  centred_label(*this, "画面をクリックしてください", {0.06, Vec4(0.7, 0.7, 1.0, 1.0), bold_font}, -0.85);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _image.set_name("image");
  _message_label.set_name("message_label");
  _total_time_label.set_name("total_time_label");
  stash();
}

// The fade task calls back into this screen.
CompletedScreen::~CompletedScreen() { _base.task_mgr.remove(FADE_TASK); }

void CompletedScreen::unstash(double total_time, std::function<void()> on_clicked) {
  _total_time_label.set_text("攻略タイム： " + timespan_to_string(total_time, true, 0));
  _start_time = _base.context().monotonic_time();
  _image.set_color(TRANSPARENT_WHITE);
  bind_click_anywhere(_base, std::move(on_clicked));
  ScreenNodePath::unstash();
  _base.task_mgr.remove(FADE_TASK);  // shown twice without hiding: still one fade
  _base.task_mgr.add(FADE_TASK, [this](engine::Task& task) { return _fade_in_image(task); });
}

void CompletedScreen::stash() {
  _base.task_mgr.remove(FADE_TASK);
  _image.set_color(TRANSPARENT_WHITE);
  release_click_anywhere(_base);
  ScreenNodePath::stash();
}

engine::TaskResult CompletedScreen::_fade_in_image(engine::Task&) {
  const double alpha = (_base.context().monotonic_time() - _start_time) * 0.1;
  if (alpha < 1.0) {
    _image.set_color(Vec4(1.0, 1.0, 1.0, alpha));
    return engine::TaskResult::CONTINUE;
  }
  _base.task_mgr.remove(FADE_TASK);
  return engine::TaskResult::DONE;
}
