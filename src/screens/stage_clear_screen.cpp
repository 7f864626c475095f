// Stage clear screen.
#include "screens/stage_clear_screen.h"

#include <string>

#include "play/helper.h"
#include "screens/button_hover.h"

using engine::Vec3;
using engine::Vec4;

// Builds the screen on a card spanning x -3 to 3 and z -1 to 1, in black at 0.4 opacity. The label
// texts stay empty until unstash fills them.
StageClearScreen::StageClearScreen(engine::AppBase& base, std::shared_ptr<engine::Font> bold_font)
    : ScreenNodePath(base.context(), base.aspect2d, Vec4(-3.0, 3.0, -1.0, 1.0), Vec4(0.0, 0.0, 0.0, 0.4)),
      _base(base) {
  _caption_label = centred_label(*this, "", {0.2, Vec4(1.0, 1.0, 0.0, 1.0), bold_font}, 0.35);
  _clear_time_label = centred_label(*this, "", {0.12, Vec4(1.0, 0.7, 0.0, 1.0), nullptr}, 0.05);
  _total_time_label = centred_label(*this, "", {0.12, Vec4(1.0, 0.7, 0.0, 1.0), nullptr}, -0.15);
  _message_label = centred_label(*this, "", {0.07, Vec4(0.0, 1.0, 1.0, 1.0), bold_font}, -0.4);
  centred_label(*this, "画面をクリックしてください", {0.06, Vec4(0.8, 0.8, 1.0, 1.0), bold_font}, -0.85);
  // Each widget is named in the scene as the design names it, so that it can be found there.
  _caption_label.set_name("caption_label");
  _clear_time_label.set_name("clear_time_label");
  _total_time_label.set_name("total_time_label");
  _message_label.set_name("message_label");
  // This class's own stash runs here, so release_click_anywhere is called once before any binding
  // exists, and the screen starts hidden until unstash.
  stash();
}

void StageClearScreen::unstash(int stage, bool is_last_stage, double clear_time, double total_time,
                               bool is_saved_data, std::function<void()> on_clicked) {
  _caption_label.set_text("STAGE " + std::to_string(stage) + "　クリア!!");
  _clear_time_label.set_text("クリアタイム： " + timespan_to_string(clear_time, true, 0));
  // The full-width space lines the two centred lines up at their colons.
  _total_time_label.set_text("　合計タイム： " + timespan_to_string(total_time, true, 0));
  // The last stage takes precedence over the save result: with is_last_stage true, the removal
  // message shows whatever is_saved_data holds.
  if (is_last_stage)
    _message_label.set_text("全ステージクリアしたのでゲームデータは削除されます");
  else if (is_saved_data)
    _message_label.set_text("ゲームデータを保存しました");
  else
    _message_label.set_text("ゲームデータが保存できませんでした");
  // The click binding is made before the node is shown. stash releases it again, so each showing
  // holds one binding.
  bind_click_anywhere(_base, std::move(on_clicked));
  ScreenNodePath::unstash();
}

void StageClearScreen::stash() {
  // The click is released before hiding, so a click on the hidden screen no longer runs
  // on_clicked.
  release_click_anywhere(_base);
  ScreenNodePath::stash();
}
